// The generated tree of the benchmarks that walk folders.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The shape the walking benchmarks share: top folders of twenty folders of ten files,
// `entries` in all, folders included. `makeFile(folder, leaf, index)` makes each file:
// `leaf` is its place in its folder (0 to 9) and `index` counts every entry made so far;
// it returns false to stop with an error.
template <class MakeFile>
bool MakeWideTree(const std::filesystem::path& dir, long entries, MakeFile makeFile)
{
    long made = 0;
    for (long top = 0; made < entries; ++top) {
        const std::filesystem::path topDir = dir / ("top" + std::to_string(top));
        std::filesystem::create_directories(topDir);
        ++made;
        for (int mid = 0; mid < 20 && made < entries; ++mid) {
            const std::filesystem::path midDir = topDir / ("mid" + std::to_string(mid));
            std::filesystem::create_directory(midDir);
            ++made;
            for (int leaf = 0; leaf < 10 && made < entries; ++leaf, ++made)
                if (!makeFile(midDir, leaf, made))
                    return false;
        }
    }
    return true;
}

} // namespace bench
