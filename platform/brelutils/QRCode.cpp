/*
 * Turns a byte string into a QR symbol and writes such a symbol out as a bitmap. Encoding finds
 * the smallest version that fits, packs the bytes into data codewords, adds error correction per
 * block and interleaves the blocks. The same codewords are then drawn under each of the eight
 * masks, and the symbol with the lowest penalty is kept. The sizes come from two tables and a few
 * closed formulas, which have to agree with the patterns drawn.
 */
#include "platform/brelutils/QRCode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/win32/WinFile.h"

namespace BrelUtils {

namespace {

// This value goes only into the format bits. The two tables below hold level M figures on their
// own, so another level needs new tables as well as a new value here.
constexpr int kLevelM = 1;
constexpr int kMaxVersion = 40;

// Per version at level M: error correction codewords per block and blocks.
constexpr std::array<int, kMaxVersion + 1> kEccPerBlockM = {
    0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
    26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, kMaxVersion + 1> kBlocksM = {
    0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
    17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};

// Multiplies in the field of 256 elements, where addition is XOR, going through b from its top
// bit. Each round doubles z and, if bit 7 was set, XORs in 0x11D, which keeps z within a byte:
// 0x80 times 2 gives 0x100 ^ 0x11D = 0x1D.
uint8_t gfMultiply(uint8_t a, uint8_t b)
{
    int z = 0;
    for (int i = 7; i >= 0; --i) {
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((b >> i) & 1) * a;
    }
    return uint8_t(z);
}

int nSize(int nVersion) { return nVersion * 4 + 17; }

// Modules left for data and error correction once the function patterns are placed.
int nRawDataModules(int nVersion)
{
    // The square of the side less 192 finder and separator modules, 31 format modules and 8 *
    // nVersion + 2 timing modules. Version 1 gives 441 - 192 - 31 - 10 = 208.
    int n = (16 * nVersion + 128) * nVersion + 64;
    if (nVersion >= 2) {
        const int nAlign = nVersion / 7 + 2;
        // Takes off 25 modules for each of the nAlign * nAlign - 3 alignment patterns, but gives
        // back the 5 that a pattern on a timing line shares with it. Version 2 has one pattern and
        // loses 25.
        n -= (25 * nAlign - 10) * nAlign - 55;
        if (nVersion >= 7)
            n -= 36;
    }
    return n;
}

int nDataCodewords(int nVersion)
{
    // The division drops modules that fill no codeword: version 2 has 359, so 44 codewords, 16 of
    // them error correction and 28 data.
    return nRawDataModules(nVersion) / 8 - kEccPerBlockM[nVersion] * kBlocksM[nVersion];
}

std::vector<int> aAlignmentPositions(int nVersion)
{
    if (nVersion == 1)
        return {};
    const int nAlign = nVersion / 7 + 2;
    // The step is rounded to an even number. For version 32 the formula would give 28, where the
    // symbol has 26.
    const int nStep = nVersion == 32 ? 26 : (nVersion * 4 + nAlign * 2 + 1) / (nAlign * 2 - 2) * 2;
    std::vector<int> a(nAlign);
    a[0] = 6;
    for (int i = nAlign - 1, nPos = nSize(nVersion) - 7; i >= 1; --i, nPos -= nStep)
        a[i] = nPos;
    return a;
}

// One symbol being built. m_dark holds the colours and m_function marks the modules that data and
// mask must leave alone; both are indexed row first, [y][x]. After construction the order is
// codewords, mask, format bits, and only then the penalty, which reads the finished picture.
class Symbol
{
public:
    explicit Symbol(int nVersion)
        : m_nVersion(nVersion), m_n(nSize(nVersion)), m_dark(m_n, std::vector<bool>(m_n)),
          m_function(m_n, std::vector<bool>(m_n))
    {
        vDrawFunctionPatterns();
    }

    void vDrawCodewords(const std::vector<uint8_t>& aCodewords)
    {
        size_t i = 0;
        for (int nRight = m_n - 1; nRight >= 1; nRight -= 2) {
            // Column 6 is a timing line, so the strip that would start there moves one column to
            // the left.
            if (nRight == 6)
                nRight = 5;
            for (int nVert = 0; nVert < m_n; ++nVert)
                for (int j = 0; j < 2; ++j) {
                    const int x = nRight - j;
                    // The side is always one more than a multiple of 4, so bit 1 of nRight + 1 is
                    // clear for the first strip, which runs upward, and flips with each further
                    // strip.
                    const bool bUpward = ((nRight + 1) & 2) == 0;
                    const int y = bUpward ? m_n - 1 - nVert : nVert;
                    if (m_function[y][x] || i >= aCodewords.size() * 8)
                        continue;
                    m_dark[y][x] = ((aCodewords[i >> 3] >> (7 - (i & 7))) & 1) != 0;
                    ++i;
                }
        }
    }

    void vApplyMask(int nMask)
    {
        for (int y = 0; y < m_n; ++y)
            for (int x = 0; x < m_n; ++x)
                if (!m_function[y][x] && bMaskBit(nMask, x, y))
                    m_dark[y][x] = !m_dark[y][x];
    }

    void vDrawFormatBits(int nMask)
    {
        const int nBits = QRFormatBits(kLevelM, nMask);
        auto bit = [&](int i) { return ((nBits >> i) & 1) != 0; };
        for (int i = 0; i <= 5; ++i)
            vSetFunction(8, i, bit(i));
        // Bits 6 to 8 turn the corner at (8, 8) and step over row 6 and column 6, the timing
        // lines.
        vSetFunction(8, 7, bit(6));
        vSetFunction(8, 8, bit(7));
        vSetFunction(7, 8, bit(8));
        for (int i = 9; i < 15; ++i)
            vSetFunction(14 - i, 8, bit(i));
        for (int i = 0; i < 8; ++i)
            vSetFunction(m_n - 1 - i, 8, bit(i));
        for (int i = 8; i < 15; ++i)
            vSetFunction(8, m_n - 15 + i, bit(i));
        vSetFunction(8, m_n - 8, true);
    }

    // The penalty by which the mask with the least one is chosen.
    long nPenalty() const
    {
        long nScore = 0;
        for (int nPass = 0; nPass < 2; ++nPass)
            for (int a = 0; a < m_n; ++a) {
                int nRun = 0;
                bool bRunDark = false;
                for (int b = 0; b < m_n; ++b) {
                    const bool bDark = nPass == 0 ? m_dark[a][b] : m_dark[b][a];
                    if (b > 0 && bDark == bRunDark) {
                        ++nRun;
                    } else {
                        if (nRun >= 5)
                            nScore += 3 + (nRun - 5);
                        nRun = 1;
                        bRunDark = bDark;
                    }
                }
                // A run that reaches the edge has no colour change after it to close it, so it is
                // charged here.
                if (nRun >= 5)
                    nScore += 3 + (nRun - 5);
                // Looks for the 1:1:3:1:1 finder rhythm with four light modules on one side,
                // forward or mirrored. The window stays inside the symbol, so the quiet zone does
                // not count.
                for (int b = 0; b + 10 < m_n; ++b) {
                    static const bool aFinder[11] = {true, false, true, true, true, false, true, false, false, false, false};
                    bool bForward = true, bBackward = true;
                    for (int k = 0; k < 11; ++k) {
                        const bool bDark = nPass == 0 ? m_dark[a][b + k] : m_dark[b + k][a];
                        bForward = bForward && bDark == aFinder[k];
                        bBackward = bBackward && bDark == aFinder[10 - k];
                    }
                    nScore += (bForward ? 40 : 0) + (bBackward ? 40 : 0);
                }
            }
        long nDark = 0;
        for (int y = 0; y < m_n; ++y)
            for (int x = 0; x < m_n; ++x) {
                nDark += m_dark[y][x] ? 1 : 0;
                if (y + 1 < m_n && x + 1 < m_n && m_dark[y][x] == m_dark[y][x + 1] && m_dark[y][x] == m_dark[y + 1][x] &&
                    m_dark[y][x] == m_dark[y + 1][x + 1])
                    nScore += 3;
            }
        const long nTotal = long(m_n) * m_n;
        // Measures the distance from half dark in steps of 5 percent, rounds up and takes one off.
        // With 250 dark of 441 modules, (590 + 440) / 441 gives 2, so k is 1 and costs 10.
        const long k = (std::labs(nDark * 20 - nTotal * 10) + nTotal - 1) / nTotal - 1;
        return nScore + std::max(0L, k) * 10;
    }

    const QRModules& modules() const { return m_dark; }

private:
    static bool bMaskBit(int nMask, int x, int y)
    {
        switch (nMask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
        }
    }

    void vSetFunction(int x, int y, bool bDark)
    {
        m_dark[y][x] = bDark;
        m_function[y][x] = true;
    }

    void vDrawFinder(int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= m_n || y >= m_n)
                    continue;
                const int nDist = std::max(std::abs(dx), std::abs(dy));
                vSetFunction(x, y, nDist != 2 && nDist != 4);
            }
    }

    void vDrawFunctionPatterns()
    {
        // The timing lines go down first over the full side, since the finders then overwrite
        // their ends.
        for (int i = 0; i < m_n; ++i) {
            vSetFunction(6, i, i % 2 == 0);
            vSetFunction(i, 6, i % 2 == 0);
        }
        vDrawFinder(3, 3);
        vDrawFinder(m_n - 4, 3);
        vDrawFinder(3, m_n - 4);
        const std::vector<int> aPos = aAlignmentPositions(m_nVersion);
        const size_t nLast = aPos.empty() ? 0 : aPos.size() - 1;
        for (size_t i = 0; i < aPos.size(); ++i)
            for (size_t j = 0; j < aPos.size(); ++j) {
                if ((i == 0 && j == 0) || (i == 0 && j == nLast) || (i == nLast && j == 0))
                    continue;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        vSetFunction(aPos[i] + dx, aPos[j] + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
            }
        // Reserved until the mask is known.
        vDrawFormatBits(0);
        if (m_nVersion >= 7) {
            int nRem = m_nVersion;
            // Computes the 12 check bits by polynomial division by 0x1F25. Version 7 gives 0xC94
            // and so nBits 0x07C94.
            for (int i = 0; i < 12; ++i)
                nRem = (nRem << 1) ^ ((nRem >> 11) * 0x1F25);
            const long nBits = long(m_nVersion) << 12 | nRem;
            for (int i = 0; i < 18; ++i) {
                const bool bDark = ((nBits >> i) & 1) != 0;
                const int a = m_n - 11 + i % 3, b = i / 3;
                vSetFunction(a, b, bDark);
                vSetFunction(b, a, bDark);
            }
        }
    }

    int m_nVersion;
    int m_n;
    QRModules m_dark;
    QRModules m_function;
};

class BitBuffer
{
public:
    void vAppend(unsigned nValue, int nBits)
    {
        for (int i = nBits - 1; i >= 0; --i)
            m_aBits.push_back(((nValue >> i) & 1) != 0);
    }
    size_t nSize() const { return m_aBits.size(); }
    std::vector<uint8_t> aBytes() const
    {
        std::vector<uint8_t> a((m_aBits.size() + 7) / 8);
        for (size_t i = 0; i < m_aBits.size(); ++i)
            if (m_aBits[i])
                a[i >> 3] |= uint8_t(0x80 >> (i & 7));
        return a;
    }

private:
    std::vector<bool> m_aBits;
};

// Data codewords split into blocks, each followed by its error correction,
// then read column by column across the blocks.
std::vector<uint8_t> aInterleave(const std::vector<uint8_t>& aData, int nVersion)
{
    const int nBlocks = kBlocksM[nVersion];
    const int nEcc = kEccPerBlockM[nVersion];
    const int nRaw = nRawDataModules(nVersion) / 8;
    // Blocks differ by at most one data codeword, the short ones first. Version 8 has 242
    // codewords in 4 blocks: 2 of 60 and 2 of 61, each with 22 for correction. That leaves 38, 38,
    // 39 and 39, together the 154 data codewords that aData must hold.
    const int nShortBlocks = nBlocks - nRaw % nBlocks;
    const int nShortLen = nRaw / nBlocks;
    std::vector<std::vector<uint8_t>> aBlocks;
    size_t k = 0;
    for (int i = 0; i < nBlocks; ++i) {
        const int nDataLen = nShortLen - nEcc + (i < nShortBlocks ? 0 : 1);
        std::vector<uint8_t> block(aData.begin() + long(k), aData.begin() + long(k + size_t(nDataLen)));
        k += size_t(nDataLen);
        const std::vector<uint8_t> ecc = QRErrorCorrection(block, nEcc);
        // The filler puts the correction codewords at the same index in every block; the loop
        // below skips it in the short ones.
        if (i < nShortBlocks)
            block.push_back(0);
        block.insert(block.end(), ecc.begin(), ecc.end());
        aBlocks.push_back(std::move(block));
    }
    std::vector<uint8_t> aResult;
    for (int i = 0; i < nShortLen + 1; ++i)
        for (int j = 0; j < nBlocks; ++j)
            if (i != nShortLen - nEcc || j >= nShortBlocks)
                aResult.push_back(aBlocks[size_t(j)][size_t(i)]);
    return aResult;
}

} // namespace

// Returns the remainder of a polynomial division, nDegree bytes with the highest power first. Data
// without bytes gives zeros.
std::vector<uint8_t> QRErrorCorrection(const std::vector<uint8_t>& aData, int nDegree)
{
    // A divisor of degree zero has no coefficient to lead with: no correction.
    if (nDegree <= 0)
        return {};
    std::vector<uint8_t> aDivisor(size_t(nDegree), 0);
    // Builds the product of (x + 2^i) for i below nDegree, without its leading 1. Degree 2 goes
    // from 0, 1 over 1, 1 to 3, 2, which stands for x^2 + 3x + 2.
    aDivisor.back() = 1;
    uint8_t nRoot = 1;
    for (int i = 0; i < nDegree; ++i) {
        for (size_t j = 0; j < aDivisor.size(); ++j) {
            aDivisor[j] = gfMultiply(aDivisor[j], nRoot);
            if (j + 1 < aDivisor.size())
                aDivisor[j] ^= aDivisor[j + 1];
        }
        nRoot = gfMultiply(nRoot, 0x02);
    }
    std::vector<uint8_t> aRem(size_t(nDegree), 0);
    for (uint8_t b : aData) {
        const uint8_t nFactor = b ^ aRem.front();
        aRem.erase(aRem.begin());
        aRem.push_back(0);
        for (size_t i = 0; i < aRem.size(); ++i)
            aRem[i] ^= gfMultiply(aDivisor[i], nFactor);
    }
    return aRem;
}

// Packs two level bits and three mask bits, appends 10 check bits from a division by 0x537 and
// XORs a fixed pattern over the result. Level 1 with mask 0 has data 0 and gives 0x5412 itself.
int QRFormatBits(int nLevel, int nMask)
{
    static const int aLevelBits[4] = {1, 0, 3, 2};
    const int nData = aLevelBits[nLevel & 3] << 3 | (nMask & 7);
    int nRem = nData;
    for (int i = 0; i < 10; ++i)
        nRem = (nRem << 1) ^ ((nRem >> 9) * 0x537);
    return (nData << 10 | nRem) ^ 0x5412;
}

QRModules EncodeQRCode(const std::string& strBytes)
{
    int nVersion = 1;
    for (; nVersion <= kMaxVersion; ++nVersion) {
        // The length field grows at version 10, so the fit is tested anew for each version. 14
        // bytes need 4 + 8 + 112 = 124 of the 128 bits in version 1; 15 bytes need 132 and go to
        // version 2.
        const int nCountBits = nVersion < 10 ? 8 : 16;
        if (4 + nCountBits + strBytes.size() * 8 <= size_t(nDataCodewords(nVersion)) * 8)
            break;
    }
    if (nVersion > kMaxVersion)
        return {};
    BitBuffer bits;
    bits.vAppend(0x4, 4);
    bits.vAppend(unsigned(strBytes.size()), nVersion < 10 ? 8 : 16);
    for (unsigned char c : strBytes)
        bits.vAppend(c, 8);
    const size_t nCapacity = size_t(nDataCodewords(nVersion)) * 8;
    bits.vAppend(0, int(std::min<size_t>(4, nCapacity - bits.nSize())));
    bits.vAppend(0, int((8 - bits.nSize() % 8) % 8));
    std::vector<uint8_t> aData = bits.aBytes();
    for (uint8_t nPad = 0xEC; aData.size() < size_t(nDataCodewords(nVersion)); nPad ^= 0xEC ^ 0x11)
        aData.push_back(nPad);
    const std::vector<uint8_t> aCodewords = aInterleave(aData, nVersion);

    Symbol best(nVersion);
    long nBest = -1;
    for (int nMask = 0; nMask < 8; ++nMask) {
        // Every mask starts from a fresh symbol, because the flips are made in place.
        Symbol symbol(nVersion);
        symbol.vDrawCodewords(aCodewords);
        symbol.vApplyMask(nMask);
        symbol.vDrawFormatBits(nMask);
        const long nPenalty = symbol.nPenalty();
        // The strict comparison keeps the lower mask number on a tie.
        if (nBest < 0 || nPenalty < nBest) {
            nBest = nPenalty;
            best = symbol;
        }
    }
    return best.modules();
}

bool WriteQRCodeBitmap(const QRModules& modules, int nScale, LPCTSTR lpszPath)
{
    if (modules.empty() || nScale < 1 || lpszPath == nullptr)
        return false;
    constexpr int kQuiet = 4;
    const int nSide = (int(modules.size()) + 2 * kQuiet) * nScale;
    // Rows are padded to a multiple of 4 bytes: a version 1 symbol at scale 1 is 29 pixels wide,
    // 87 bytes, stored as 88.
    const int nStride = (nSide * 3 + 3) / 4 * 4;
    const uint32_t nImage = uint32_t(nStride) * uint32_t(nSide);
    std::vector<uint8_t> file(54 + nImage, 0xFF);
    auto put16 = [&](size_t at, uint32_t v) { file[at] = uint8_t(v); file[at + 1] = uint8_t(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(nSide));
    put32(22, uint32_t(nSide));
    put16(26, 1);
    put16(28, 24);
    put32(30, 0);
    put32(34, nImage);
    put32(38, 3780);
    put32(42, 3780);
    put32(46, 0);
    put32(50, 0);
    for (int y = 0; y < nSide; ++y) {
        // Bitmap rows run from the bottom up.
        uint8_t* pRow = file.data() + 54 + size_t(nSide - 1 - y) * size_t(nStride);
        const int my = y / nScale - kQuiet;
        for (int x = 0; x < nSide; ++x) {
            const int mx = x / nScale - kQuiet;
            const bool bDark = my >= 0 && mx >= 0 && my < int(modules.size()) && mx < int(modules.size()) &&
                               modules[size_t(my)][size_t(mx)];
            std::fill(pRow + 3 * x, pRow + 3 * x + 3, bDark ? 0 : 0xFF);
        }
    }
    return KvWriteWholeFile(lpszPath, file.data(), file.size()) != FALSE;
}

} // namespace BrelUtils
