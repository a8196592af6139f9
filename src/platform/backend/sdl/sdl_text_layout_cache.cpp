/*
 * Finds finished text layouts again by a key made of the raw bytes of the item and the mapping.
 * find() and put() each rebuild that key in the shared key_ buffer, so neither relies on the other
 * having run first. Both stamp the entry with the current frame, and begin_frame() advances the
 * frame and evicts by those stamps.
 */
#include "platform/backend/sdl/sdl_text_layout_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {

namespace {

template <typename T>
void put_bytes(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

}  // namespace

void SdlTextLayoutCache::make_key(const TextItem& item, const CanvasMapping& m) {
    // Raw bytes of every number: two items share a key only when they lay out alike.
    key_.clear();
    put_bytes(key_, m.scale);
    put_bytes(key_, m.offset.x);
    put_bytes(key_, m.offset.y);
    put_bytes(key_, item.min.x);
    put_bytes(key_, item.min.y);
    put_bytes(key_, item.max.x);
    put_bytes(key_, item.max.y);
    put_bytes(key_, static_cast<int>(item.align));
    put_bytes(key_, item.wrap);
    put_bytes(key_, item.rotation_deg);
    for (const TextRun& r : item.runs) {
        put_bytes(key_, r.size);
        put_bytes(key_, r.color.r);
        put_bytes(key_, r.color.g);
        put_bytes(key_, r.color.b);
        put_bytes(key_, r.color.a);
        put_bytes(key_, r.bold);
        // The length goes ahead of the text so that run boundaries are part of the key: "ab" then
        // "c" differs from "a" then "bc".
        put_bytes(key_, r.text.size());
        key_ += r.text;
    }
}

const TextLayout* SdlTextLayoutCache::find(const TextItem& item, const CanvasMapping& m) {
    make_key(item, m);
    auto it = entries_.find(key_);
    if (it == entries_.end()) return nullptr;
    it->second.last_used = frame_;
    ++hits_;
    return &it->second.layout;
}

const TextLayout& SdlTextLayoutCache::put(const TextItem& item, const CanvasMapping& m,
                                          TextLayout layout) {
    make_key(item, m);
    Entry& e = entries_[key_];
    e.layout = std::move(layout);
    e.last_used = frame_;
    // The reference survives later insertions, but not the entry's eviction in begin_frame() or a
    // clear().
    return e.layout;
}

void SdlTextLayoutCache::begin_frame() {
    ++frame_;
    if (entries_.size() <= kMaxEntries) return;
    std::vector<long> ages;
    ages.reserve(entries_.size());
    for (auto& [k, e] : entries_) ages.push_back(e.last_used);
    // Down to three quarters of the bound, so the next frames do not evict again.
    const size_t keep = kMaxEntries * 3 / 4;
    // With 1100 entries, the 768th newest stamp becomes the cut-off. Entries tied with it stay, so
    // more than 768 can remain.
    std::nth_element(ages.begin(), ages.end() - static_cast<std::ptrdiff_t>(keep), ages.end());
    const long oldest_kept = *(ages.end() - static_cast<std::ptrdiff_t>(keep));
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.last_used < oldest_kept; });
}

}  // namespace eng
