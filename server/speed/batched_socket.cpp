#include "server/speed/batched_socket.h"

#include <dlfcn.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

static_assert(ENET_VERSION_MAJOR == 1 && ENET_VERSION_MINOR == 3,
              "the datagram merging below reads ENet 1.3's header and command layout");

namespace srv {

namespace {

// Datagrams taken from the kernel per receive call, and the most sent per send call.
constexpr size_t kReadBatch = 64;
constexpr size_t kSendBatch = 256;
// ENet never sends or accepts more than this in one datagram.
constexpr size_t kMaxDatagram = ENET_PROTOCOL_MAXIMUM_MTU;
// Merged datagrams stay within the default MTU so they never fragment on a real link.
constexpr size_t kMaxMerged = ENET_HOST_DEFAULT_MTU;

// ENet 1.3's datagram: a big-endian peer field whose top bits flag a sent time (two
// more bytes follow) and compression, then commands of which an acknowledgement is
// eight bytes with the command number 1 and no flags.
constexpr uint8_t kSentTimeFlag = 0x80;  // in the peer field's first byte
constexpr uint8_t kCompressedFlag = 0x40;
constexpr size_t kAckSize = 8;
constexpr uint8_t kAckCommand = ENET_PROTOCOL_COMMAND_ACKNOWLEDGE;

size_t header_size(const uint8_t* d) {
    return (d[0] & kSentTimeFlag) ? 4 : 2;
}

bool is_ack_only(const uint8_t* d, size_t n) {
    if (n < 2 + kAckSize || (d[0] & (kSentTimeFlag | kCompressedFlag))) return false;
    if ((n - 2) % kAckSize != 0) return false;
    for (size_t i = 2; i < n; i += kAckSize)
        if (d[i] != kAckCommand) return false;
    return true;
}

// Same peer slot and session (the flags aside).
bool same_peer(const uint8_t* a, const uint8_t* b) {
    return (a[0] & ~(kSentTimeFlag | kCompressedFlag)) ==
               (b[0] & ~(kSentTimeFlag | kCompressedFlag)) &&
           a[1] == b[1];
}

uint64_t address_key(uint32_t host, uint16_t port) {
    return (static_cast<uint64_t>(host) << 16) | port;
}

int64_t steady_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sockets taken over, by descriptor; the few the process may have beyond the table
// are simply left to ENet.
constexpr int kMaxFd = 4096;
std::array<std::atomic<BatchedSocket*>, kMaxFd> g_sockets{};

BatchedSocket* batched(ENetSocket fd) {
    if (fd < 0 || fd >= kMaxFd) return nullptr;
    return g_sockets[static_cast<size_t>(fd)].load(std::memory_order_acquire);
}

// ENet's own functions, for every socket not taken over.
template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
using SendFn = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);
using ReceiveFn = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);
using WaitFn = int (*)(ENetSocket, enet_uint32*, enet_uint32);
const SendFn kRealSend = real<SendFn>("enet_socket_send");
const ReceiveFn kRealReceive = real<ReceiveFn>("enet_socket_receive");
const WaitFn kRealWait = real<WaitFn>("enet_socket_wait");

}  // namespace

struct BatchedSocket::IoArrays {
    std::array<mmsghdr, kReadBatch> in{};
    std::array<iovec, kReadBatch> in_iov{};
    std::array<sockaddr_in, kReadBatch> from{};
    alignas(cmsghdr) uint8_t control[kReadBatch][CMSG_SPACE(sizeof(timespec))]{};
    std::array<mmsghdr, kSendBatch> out{};
    std::array<iovec, kSendBatch> out_iov{};
    std::array<sockaddr_in, kSendBatch> to{};
};

BatchedSocket::BatchedSocket(int fd, int ack_delay_us)
    : io_(std::make_unique<IoArrays>()),
      fd_(fd),
      ack_delay_us_(std::max(0, ack_delay_us)),
      in_buffers_(kReadBatch * kMaxDatagram),
      in_sizes_(kReadBatch),
      in_hosts_(kReadBatch),
      in_ports_(kReadBatch),
      in_times_(kReadBatch),
      in_flags_(kReadBatch) {
    for (size_t i = 0; i < kReadBatch; ++i) {
        io_->in_iov[i] = {in_buffers_.data() + i * kMaxDatagram, kMaxDatagram};
        msghdr& h = io_->in[i].msg_hdr;
        h.msg_iov = &io_->in_iov[i];
        h.msg_iovlen = 1;
        h.msg_name = &io_->from[i];
    }
    for (size_t i = 0; i < kSendBatch; ++i) {
        msghdr& h = io_->out[i].msg_hdr;
        h.msg_name = &io_->to[i];
        h.msg_namelen = sizeof io_->to[i];
        h.msg_iov = &io_->out_iov[i];
        h.msg_iovlen = 1;
        io_->to[i].sin_family = AF_INET;
    }
}

BatchedSocket::~BatchedSocket() = default;

BatchedSocket* BatchedSocket::attach(int fd, int ack_delay_us) {
    // Without ENet's own functions to fall back on, nothing can be taken over.
    if (fd < 0 || fd >= kMaxFd || !kRealSend || !kRealReceive || !kRealWait) return nullptr;
    // The kernel stamps each datagram as it lands, so the relay latency counts the
    // time a datagram waited in the socket while the server was busy.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    auto* s = new BatchedSocket(fd, ack_delay_us);
    g_sockets[static_cast<size_t>(fd)].store(s, std::memory_order_release);
    return s;
}

void BatchedSocket::detach(BatchedSocket* s) {
    if (!s) return;
    for (Out& h : s->held_) h.due_us = 0;
    s->flush();
    g_sockets[static_cast<size_t>(s->fd_)].store(nullptr, std::memory_order_release);
    delete s;
}

void BatchedSocket::read_batch() {
    read_in_ = next_in_ = 0;
    auto& msgs = io_->in;
    const auto& from = io_->from;
    // The kernel rewrites these three on every read; the rest was set up once.
    for (size_t i = 0; i < kReadBatch; ++i) {
        msghdr& h = msgs[i].msg_hdr;
        h.msg_namelen = sizeof from[i];
        h.msg_control = io_->control[i];
        h.msg_controllen = sizeof io_->control[i];
        h.msg_flags = 0;
    }
    const int n = recvmmsg(fd_, msgs.data(), kReadBatch, MSG_DONTWAIT, nullptr);
    ++stats_.receive_calls;
    if (n <= 0) return;
    timespec fallback{};
    clock_gettime(CLOCK_REALTIME, &fallback);
    for (int i = 0; i < n; ++i) {
        const msghdr& h = msgs[i].msg_hdr;
        in_sizes_[i] = static_cast<int>(msgs[i].msg_len);
        in_hosts_[i] = from[i].sin_addr.s_addr;
        in_ports_[i] = ntohs(from[i].sin_port);
        in_flags_[i] = (h.msg_flags & MSG_TRUNC) || h.msg_namelen != sizeof(sockaddr_in);
        timespec ts = fallback;
        for (cmsghdr* c = CMSG_FIRSTHDR(&h); c; c = CMSG_NXTHDR(const_cast<msghdr*>(&h), c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS)
                std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
        in_times_[i] = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    read_in_ = static_cast<size_t>(n);
    stats_.datagrams_in += static_cast<uint64_t>(n);
}

int BatchedSocket::receive(ENetAddress* address, void* data, size_t capacity) {
    for (;;) {
        if (next_in_ == read_in_) {
            read_batch();
            if (read_in_ == 0) return 0;
        }
        const size_t i = next_in_++;
        // A datagram too long for ENet is not ENet's: skip it rather than report an
        // error for the whole host.
        if (in_flags_[i] || static_cast<size_t>(in_sizes_[i]) > capacity) continue;
        std::memcpy(data, in_buffers_.data() + i * kMaxDatagram, static_cast<size_t>(in_sizes_[i]));
        if (address) {
            address->host = in_hosts_[i];
            address->port = in_ports_[i];
        }
        arrivals_.emplace(address_key(in_hosts_[i], in_ports_[i]), in_times_[i]);
        return in_sizes_[i];
    }
}

int64_t BatchedSocket::arrival_ns(uint32_t host, uint16_t port) const {
    const int64_t* t = arrivals_.find(address_key(host, port));
    return t ? *t : 0;
}

bool BatchedSocket::merge_into(Out& o, const uint8_t* d, size_t n) {
    if ((o.bytes[0] | d[0]) & kCompressedFlag) return false;
    if (!same_peer(o.bytes.data(), d)) return false;
    const size_t have_header = header_size(o.bytes.data());
    const size_t new_header = header_size(d);
    const bool add_time = have_header == 2 && new_header == 4;
    if (o.bytes.size() + (n - new_header) + (add_time ? 2 : 0) > kMaxMerged) return false;
    if (add_time) {
        // The reliable commands now riding here need a sent time to echo.
        o.bytes.insert(o.bytes.begin() + 2, d + 2, d + 4);
        o.bytes[0] |= kSentTimeFlag;
    }
    o.bytes.insert(o.bytes.end(), d + new_header, d + n);
    if (!is_ack_only(d, n)) o.ack_only = false;
    return true;
}

BatchedSocket::Out* BatchedSocket::held_for(uint64_t key) {
    const int64_t* seq = held_index_.find(key);
    if (!seq || static_cast<uint64_t>(*seq) < held_base_) return nullptr;
    const uint64_t i = static_cast<uint64_t>(*seq) - held_base_;
    if (i >= held_.size()) return nullptr;
    Out& h = held_[i];
    return h.live && h.key == key ? &h : nullptr;
}

BatchedSocket::Out BatchedSocket::make_out(uint64_t key, const ENetAddress& address,
                                           const uint8_t* d, size_t n) {
    Out o;
    if (!spare_.empty()) {
        o = std::move(spare_.back());
        spare_.pop_back();
    }
    o.key = key;
    o.host = address.host;
    o.port = address.port;
    o.ack_only = is_ack_only(d, n);
    o.live = true;
    o.due_us = 0;
    o.bytes.assign(d, d + n);
    return o;
}

BatchedSocket::Out& BatchedSocket::new_out(uint64_t key, const ENetAddress& address,
                                           const uint8_t* d, size_t n) {
    Out o = make_out(key, address, d, n);
    out_index_.assign(key, static_cast<int64_t>(out_.size()));
    out_.push_back(std::move(o));
    return out_.back();
}

int BatchedSocket::send(const ENetAddress& address, const void* const* parts, const size_t* sizes,
                        size_t count) {
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) total += sizes[i];
    if (total < 2 || total > kMaxDatagram) return -1;
    // Gather ENet's pieces (the packets may be freed as soon as we return).
    uint8_t d[kMaxDatagram];
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(d + n, parts[i], sizes[i]);
        n += sizes[i];
    }
    const int sent = static_cast<int>(total);
    const uint64_t key = address_key(address.host, address.port);
    // Something already goes to this peer this pass: ride in it.
    if (const int64_t* at = out_index_.find(key)) {
        if (merge_into(out_[static_cast<size_t>(*at)], d, n)) {
            ++stats_.merged;
            return sent;
        }
    }
    const bool ack_only = is_ack_only(d, n);
    if (Out* h = held_for(key)) {
        if (ack_only) {
            if (merge_into(*h, d, n)) {
                ++stats_.merged;
                return sent;
            }
        } else {
            // The held acknowledgements ride in this datagram.
            Out& o = new_out(key, address, h->bytes.data(), h->bytes.size());
            if (merge_into(o, d, n)) {
                h->live = false;
                h->bytes.clear();
                ++stats_.merged;
                return sent;
            }
            o.bytes.assign(d, d + n);
            o.ack_only = false;
            return sent;
        }
    }
    if (ack_only && ack_delay_us_ > 0) {
        Out o = make_out(key, address, d, n);
        o.due_us = steady_us() + ack_delay_us_;
        held_index_.assign(key, static_cast<int64_t>(held_base_ + held_.size()));
        held_.push_back(std::move(o));
        return sent;
    }
    new_out(key, address, d, n);
    return sent;
}

void BatchedSocket::send_list(Out* const* list, size_t count) {
    auto& msgs = io_->out;
    size_t at = 0;
    while (at < count) {
        const size_t n = std::min(count - at, kSendBatch);
        for (size_t i = 0; i < n; ++i) {
            const Out& o = *list[at + i];
            io_->to[i].sin_addr.s_addr = o.host;
            io_->to[i].sin_port = htons(o.port);
            io_->out_iov[i] = {const_cast<uint8_t*>(o.bytes.data()), o.bytes.size()};
        }
        const int r = sendmmsg(fd_, msgs.data(), static_cast<unsigned>(n), MSG_NOSIGNAL);
        ++stats_.send_calls;
        if (r > 0) {
            stats_.datagrams_out += static_cast<uint64_t>(r);
            at += static_cast<size_t>(r);
        } else {
            // The kernel would not take the first one (a full buffer, an unreachable
            // peer): UDP loses it, as ENet's own send would have.
            ++stats_.dropped_out;
            ++at;
        }
    }
}

void BatchedSocket::flush() {
    if (out_.empty() && held_.empty()) return;
    const int64_t now = steady_us();
    sending_.clear();
    for (Out& o : out_) sending_.push_back(&o);
    // Held acknowledgements fall due in order: only the front of the queue is looked at.
    size_t due = 0;
    for (; due < held_.size(); ++due) {
        Out& h = held_[due];
        if (!h.live) continue;
        if (h.due_us > now) break;
        sending_.push_back(&h);
    }
    send_list(sending_.data(), sending_.size());
    for (Out& o : out_) {
        o.bytes.clear();
        spare_.push_back(std::move(o));
    }
    out_.clear();
    out_index_.clear();
    for (size_t i = 0; i < due; ++i) {
        held_.front().bytes.clear();
        spare_.push_back(std::move(held_.front()));
        held_.pop_front();
        ++held_base_;
    }
}

int64_t BatchedSocket::next_due_us() const {
    for (const Out& h : held_)
        if (h.live) return std::max<int64_t>(0, h.due_us - steady_us());
    return -1;
}

}  // namespace srv

// ENet's socket layer, as the dynamic linker finds it first. Sockets not taken over
// go to ENet's own functions unchanged.
namespace {
// ENet gathers a datagram from at most this many pieces (a header and two per command).
constexpr size_t kMaxParts = ENET_BUFFER_MAXIMUM;
}  // namespace

extern "C" {

int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                     size_t count) {
    srv::BatchedSocket* s = srv::batched(socket);
    if (!s || !address || count > kMaxParts) return srv::kRealSend(socket, address, buffers, count);
    const void* parts[kMaxParts];
    size_t sizes[kMaxParts];
    for (size_t i = 0; i < count; ++i) {
        parts[i] = buffers[i].data;
        sizes[i] = buffers[i].dataLength;
    }
    return s->send(*address, parts, sizes, count);
}

int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers,
                        size_t count) {
    srv::BatchedSocket* s = srv::batched(socket);
    if (!s || count != 1) return srv::kRealReceive(socket, address, buffers, count);
    return s->receive(address, buffers[0].data, buffers[0].dataLength);
}

int enet_socket_wait(ENetSocket socket, enet_uint32* condition, enet_uint32 timeout) {
    srv::BatchedSocket* s = srv::batched(socket);
    if (!s) return srv::kRealWait(socket, condition, timeout);
    // Datagrams already read from the kernel are waiting: no need to sleep.
    if ((*condition & ENET_SOCKET_WAIT_RECEIVE) && s->has_pending()) {
        *condition = ENET_SOCKET_WAIT_RECEIVE;
        return 0;
    }
    // Nothing written may sit here while the loop sleeps, and a held acknowledgement
    // wakes it when due.
    s->flush();
    const int64_t due = s->next_due_us();
    if (due >= 0)
        timeout = std::min<enet_uint32>(timeout, static_cast<enet_uint32>((due + 999) / 1000));
    return srv::kRealWait(socket, condition, timeout);
}

}  // extern "C"
