/*
 * Reports the version fixed at compile time and a build id read from the program's own loaded
 * image. The id is found by walking the ELF note segments in memory, so the executable file is not
 * opened.
 */
#include "app/build_info.h"

#include <elf.h>
#include <link.h>

#include <cstdio>

#ifndef KITE_VERSION
#define KITE_VERSION "0.0.0"
#endif

namespace {

// Reads the GNU build-id note of the main program (the first object dl_iterate_phdr reports).
int find_build_id(struct dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Load address plus p_vaddr is where the segment lies in this process, also when the
        // program is loaded at a random address.
        auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const unsigned char* name = p + sizeof(ElfW(Nhdr));
            // Name and descriptor are padded to multiples of 4: a length of 4 stays 4, and 5
            // becomes (5 + 3) & ~3 = 8.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                desc + note->n_descsz <= end) {
                // Two hex digits and the terminating zero for one byte.
                char hex[3];
                for (unsigned k = 0; k < note->n_descsz; ++k) {
                    std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                    out->append(hex);
                }
                // A nonzero return ends dl_iterate_phdr.
                return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // only the main program
}

}  // namespace

std::string kite_version() {
    return KITE_VERSION;
}

std::string kite_build_id() {
    // Searched once, on the first call; later calls copy the stored text.
    static const std::string id = [] {
        std::string s;
        dl_iterate_phdr(find_build_id, &s);
        return s.empty() ? std::string("unknown") : s;
    }();
    return id;
}
