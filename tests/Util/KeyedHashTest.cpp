// The keyed hashes of names an input chooses (SipHash and the quicker one): equal texts agree,
// and families of names built to collide under unkeyed multiply-and-xor hashing (words that
// differ only where a multiplication cannot carry the difference down) spread like any other
// names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "ZorvaneBase/Util/internal/QorKeyedHash.h"

namespace
{

using Hash = std::uint64_t (*)(const char*, std::size_t);
const Hash Hashes[] = {qor::keyedHash, qor::keyedQuickHash};

TEST(KeyedHash, EqualTextsAgreeAndSizeCounts)
{
    for (const Hash hash : Hashes)
    {
        const auto HashOf = [hash](const std::string& text) {
            return hash(text.data(), text.size());
        };
        EXPECT_EQ(HashOf("m_Name"), HashOf(std::string("m_Name")));
        EXPECT_NE(HashOf("a"), HashOf(std::string("a\0", 2)));
        EXPECT_NE(HashOf(""), HashOf(std::string(1, '\0')));
        EXPECT_NE(HashOf("abcdefgh"), HashOf("abcdefgh" + std::string(8, '\0')));
        EXPECT_NE(HashOf(std::string(16, 'a')),
                  HashOf(std::string(16, 'a') + std::string(16, '\0')));
        EXPECT_NE(HashOf(std::string(40, 'a')), HashOf(std::string(39, 'a') + "b"));
    }
}

// Names of four eight-byte words where each word is one of two that differ only in their top
// bit. Under h = (h ^ word) * odd a difference in the top bit never reaches a lower one, so the
// choices for two neighbouring words cancel whatever the start value: these 16 names would give
// 4 hashes. Here they give 16, and so do the same names over several fillers.
TEST(KeyedHash, TopBitFamiliesDoNotCollide)
{
    for (const Hash hash : Hashes)
        for (const char filler : {'x', '\0', '\x7F'})
        {
            std::set<std::uint64_t> seen;
            for (unsigned pick = 0; pick < 16; ++pick)
            {
                std::string name(32, filler);
                for (int word = 0; word < 4; ++word)
                    name[word * 8 + 7] =
                        static_cast<char>(((pick >> word) & 1) ? 0x80 | filler : filler);
                seen.insert(hash(name.data(), name.size()));
            }
            EXPECT_EQ(seen.size(), 16u) << "filler " << int(filler);
        }
}

}  // namespace
