// QR codes of the utility library: the error correction and format bits of
// the symbol standard, the symbol size chosen by the text's length, the
// fixed patterns a reader finds the symbol by, and the bitmap written.
#include "platform/brelutils/QRCode.h"

#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using BrelUtils::QRModules;

// The sixteen data codewords fill a version 1 symbol at level M: the digits end at 0x80, and the
// standard's alternating pad bytes 0xEC and 0x11 take up the rest. Ten error correction codewords
// follow, the count passed below.
TEST(QRCode, ErrorCorrectionOfTheStandardsExample)
{
    // "01234567" at 1-M: the data codewords and their error correction.
    const std::vector<uint8_t> aData = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                        0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::vector<uint8_t> aExpected = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(BrelUtils::QRErrorCorrection(aData, 10), aExpected);
}

TEST(QRCode, NoErrorCorrectionCodewordsAskedNoneGiven)
{
    // A count of zero must give an empty vector, not the data handed back.
    EXPECT_TRUE(BrelUtils::QRErrorCorrection({0x10, 0x20}, 0).empty());
}

// The level argument counts L, M, Q, H from 0, which is not the order of the two level bits in the
// symbol, where M is 00 and L is 01. Level 1 with mask 0 therefore has five zero data bits and a
// zero remainder, and what is left is the fixed XOR pattern 0x5412 itself.
TEST(QRCode, FormatBitsCarryLevelAndMaskUnderTheirMask)
{
    struct Case { int nLevel; int nMask; int nBits; };
    const Case aCases[] = {{1, 0, 0x5412}, {0, 0, 0x77C4}, {1, 5, 0x40CE}, {3, 7, 0x083B}};
    for (const Case& c : aCases)
        EXPECT_EQ(BrelUtils::QRFormatBits(c.nLevel, c.nMask), c.nBits) << "level " << c.nLevel << " mask " << c.nMask;
}

TEST(QRCode, TheSmallestSymbolThatHoldsTheTextIsChosen)
{
    // A side is 17 + 4 * version modules, so 14 bytes give 21 and 15 bytes move on to version 2
    // with 25. Version 1 has 16 data codewords, 128 bits, less 4 for the mode and 8 for the
    // length, which leaves room for 14 whole bytes. One byte past version 40 gives an empty
    // symbol, hence the side of 0.
    struct Case { size_t nBytes; size_t nSide; };
    // Byte capacities at level M: 14 for version 1, 213 for 10, 2331 for 40.
    const Case aCases[] = {{1, 21}, {14, 21}, {15, 25}, {213, 57}, {214, 61}, {2331, 177}, {2332, 0}};
    for (const Case& c : aCases)
    {
        const QRModules m = BrelUtils::EncodeQRCode(std::string(c.nBytes, 'a'));
        EXPECT_EQ(m.size(), c.nSide) << c.nBytes << " bytes";
        for (const auto& row : m)
            ASSERT_EQ(row.size(), m.size());
    }
}

// Reads the 15 format bits back out of a finished symbol, bit 0 being the lowest, from the copy
// around the top-left finder or from the one split between the other two.
int nFormatAt(const QRModules& m, bool bSecondCopy)
{
    const int n = int(m.size());
    int nBits = 0;
    // The modules are indexed by row first, so y comes before x.
    auto put = [&](int i, int x, int y) { nBits |= (m[size_t(y)][size_t(x)] ? 1 : 0) << i; };
    if (!bSecondCopy)
    {
        // Bits 0 to 5 run down column 8. Row 6 belongs to the timing pattern, so bit 6 continues
        // at row 7.
        for (int i = 0; i <= 5; ++i)
            put(i, 8, i);
        put(6, 8, 7);
        put(7, 8, 8);
        put(8, 7, 8);
        // The rest runs left along row 8 from column 5 to column 0, column 6 being timing again.
        for (int i = 9; i < 15; ++i)
            put(i, 14 - i, 8);
    }
    else
    {
        // With n = 21, bits 0 to 7 lie in row 8 from column 20 back to column 13.
        for (int i = 0; i < 8; ++i)
            put(i, n - 1 - i, 8);
        // Bits 8 to 14 go down column 8 from row n - 7 to the last row. Row n - 8 just above them
        // is the dark module and carries no format bit.
        for (int i = 8; i < 15; ++i)
            put(i, 8, n - 15 + i);
    }
    return nBits;
}

TEST(QRCode, ASymbolHasItsFindersTimingAndTwoEqualFormatCopies)
{
    for (const char* pszText : {"HELLO", "https://example.com/plan?id=42", "Ä Windows-1252 text \x80"})
    {
        SCOPED_TRACE(pszText);
        const QRModules m = BrelUtils::EncodeQRCode(pszText);
        ASSERT_FALSE(m.empty());
        const int n = int(m.size());
        // The finders are 7 modules wide, so their centres lie 3 modules in from the edges; the
        // bottom-right corner has none.
        for (auto [cx, cy] : {std::pair{3, 3}, std::pair{n - 4, 3}, std::pair{3, n - 4}})
            for (int d = -3; d <= 3; ++d)
            {
                EXPECT_TRUE(m[size_t(cy - 3)][size_t(cx + d)]) << "finder top edge";
                // Across its middle a finder reads dark, light, three dark, light, dark, so just
                // the modules at distance 2 from the centre are light.
                EXPECT_TRUE(m[size_t(cy)][size_t(cx + d)] == (std::abs(d) != 2)) << "finder middle row";
            }
        // Timing is checked between the finders and their light separators, which take indices 0
        // to 7 and n - 8 to n - 1; at n = 21 that leaves 8 to 12.
        for (int i = 8; i < n - 8; ++i)
        {
            EXPECT_EQ(m[6][size_t(i)], i % 2 == 0) << "horizontal timing";
            EXPECT_EQ(m[size_t(i)][6], i % 2 == 0) << "vertical timing";
        }
        EXPECT_TRUE(m[size_t(n - 8)][8]) << "the dark module";
        const int nFormat = nFormatAt(m, false);
        EXPECT_EQ(nFormat, nFormatAt(m, true));
        bool bKnown = false;
        // The encoder picks the mask itself, so each of the eight is accepted, while the level
        // must be M.
        for (int nMask = 0; nMask < 8; ++nMask)
            bKnown = bKnown || nFormat == BrelUtils::QRFormatBits(1, nMask);
        EXPECT_TRUE(bKnown) << "level M with one of the eight masks";
    }
}

TEST(QRCode, TheBitmapIsBlackOnWhiteWithAQuietZone)
{
    const QRModules m = BrelUtils::EncodeQRCode("x");
    // The random number keeps test runs at the same time from sharing a file.
    const std::filesystem::path host = std::filesystem::temp_directory_path() / ("kv_qrcode_test-" + std::to_string(std::random_device{}()) + ".bmp");
    ASSERT_TRUE(BrelUtils::WriteQRCodeBitmap(m, 2, KvToProgramPath(host.string().c_str()).c_str()));
    std::ifstream in(host, std::ios::binary);
    const std::vector<unsigned char> a((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(host);
    // 21 modules and a quiet zone of 4 on both sides, at 2 pixels a module, make 58 pixels.
    const int nSide = (21 + 8) * 2;
    // Bitmap rows are padded to a multiple of 4 bytes: 58 * 3 = 174 becomes 176.
    const int nStride = (nSide * 3 + 3) / 4 * 4;
    ASSERT_EQ(a.size(), size_t(54 + nStride * nSide));
    EXPECT_EQ(a[0], 'B');
    EXPECT_EQ(a[1], 'M');
    EXPECT_EQ(a[18] | a[19] << 8, nSide);
    // Rows are stored from the bottom up behind 54 bytes of headers, so the top row is the last
    // one in the file. The byte returned is the pixel's blue, enough to tell black from white.
    auto pixel = [&](int x, int yFromTop) { return a[size_t(54 + (nSide - 1 - yFromTop) * nStride + 3 * x)]; };
    EXPECT_EQ(pixel(0, 0), 0xFF) << "the quiet zone is white";
    // The quiet zone covers pixels 0 to 7, and the first module covers 8 and 9.
    EXPECT_EQ(pixel(7, 7), 0xFF);
    EXPECT_EQ(pixel(8, 8), 0x00) << "the top-left finder's corner is black";
    EXPECT_EQ(pixel(9, 9), 0x00);
    EXPECT_FALSE(BrelUtils::WriteQRCodeBitmap({}, 2, "C:\\x.bmp")) << "no symbol, no file";
}

// A reader of the symbols (zbar, installed with the build's packages)
// gives back the text: this proves the data, error correction, block
// interleaving, masks, format and version bits together.
TEST(QRCode, AReaderGivesBackTheTextOfSymbolsOfEverySize)
{
    const std::filesystem::path host = std::filesystem::temp_directory_path() / ("kv_qrcode_read-" + std::to_string(std::random_device{}()) + ".bmp");
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("kv_qrcode_read-" + std::to_string(std::random_device{}()) + ".txt");
    std::string strLong;
    // The running number makes the text differ along its length, so blocks put back in the wrong
    // order would show.
    for (int i = 0; strLong.size() < 1500; ++i)
        strLong += "truss " + std::to_string(i) + "; ";
    for (size_t nLength : {5, 14, 40, 100, 213, 400, 800, 1500})
    {
        const std::string strText = strLong.substr(0, nLength);
        SCOPED_TRACE(nLength);
        const QRModules m = BrelUtils::EncodeQRCode(strText);
        ASSERT_TRUE(BrelUtils::WriteQRCodeBitmap(m, 3, KvToProgramPath(host.string().c_str()).c_str()));
        const std::string strCommand = "zbarimg --raw -q -Sbinary '" + host.string() + "' > '" + out.string() + "' 2>/dev/null";
        // The reader's exit status is non-zero when it finds no symbol.
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << "the reader finds the symbol of " << m.size() << " modules";
        std::ifstream in(out, std::ios::binary);
        std::string strRead((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A line end the reader may add is dropped; the text holds none of its own.
        if (!strRead.empty() && strRead.back() == '\n')
            strRead.pop_back();
        EXPECT_EQ(strRead, strText);
    }
    std::filesystem::remove(host);
    std::filesystem::remove(out);
}

} // namespace
