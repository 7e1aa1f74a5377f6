#include "platform/brelutils/ui/BrelUtilsBitmap.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinResource_p.h"

#include <gtest/gtest.h>

#include <string>

namespace kv_brelutilsbitmaptest {

// A 3 x 2 RGBA picture: red, green, half-transparent blue over white, black
// and a fully transparent orange.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D, 0x74, 0x66,
    0x1A, 0x00, 0x00, 0x00, 0x1C, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x0C, 0x19, 0xFE, 0x37, 0x30, 0xFC, 0x07, 0x02, 0x06, 0x20, 0xEB, 0x44, 0x8A, 0x11, 0x03,
    0x00, 0x9E, 0x37, 0x0B, 0xD5, 0xFE, 0x91, 0x12, 0xA6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
    0x44, 0xAE, 0x42, 0x60, 0x82};

struct SPixel { int x, y; COLORREF cr; };
const SPixel kPixels[] = {
    {0, 0, RGB(255, 0, 0)}, {1, 0, RGB(0, 255, 0)}, {0, 1, RGB(255, 255, 255)}, {1, 1, RGB(0, 0, 0)}};

// The resource library carries its pictures as files beside the script; a
// module made here carries the same bytes under the types the library uses.
class BrelUtilsBitmap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string png(reinterpret_cast<const char*>(kPng), sizeof(kPng));
        std::string err;
        m_hModule = kvui::makeModule("bitmaptest", "", {{{"BITMAP", 200}, png}, {{"PNG", 201}, png},
                                                        {{"BITMAP", 202}, "BM not a png at all"},
                                                        {{"PNG", 203}, png.substr(0, 40)}}, err);
        ASSERT_NE(m_hModule, nullptr) << err;
    }
    void TearDown() override { FreeLibrary(m_hModule); }

    HMODULE m_hModule = nullptr;
};

TEST_F(BrelUtilsBitmap, LoadsPngResourcesAsThirtyTwoBitBitmaps)
{
    struct SCase { const char* pszName; UINT nId; bool bLoads; };
    const SCase cases[] = {
        {"bitmap resource", 200, true}, {"png data resource", 201, true}, {"missing id", 299, false},
        {"bytes of another format", 202, false}, {"truncated png", 203, false}};
    for (const SCase& c : cases) {
        CBitmap bitmap;
        EXPECT_EQ(BrelUtils::LoadPNGFromResource(m_hModule, c.nId, bitmap), c.bLoads) << c.pszName;
        if (!c.bLoads) {
            EXPECT_EQ(bitmap.m_hObject, nullptr) << c.pszName;
            continue;
        }
        BITMAP bm {};
        ASSERT_TRUE(bitmap.GetBitmap(&bm)) << c.pszName;
        EXPECT_EQ(bm.bmWidth, 3) << c.pszName;
        EXPECT_EQ(bm.bmHeight, 2) << c.pszName;
        EXPECT_EQ(bm.bmBitsPixel, 32) << c.pszName;
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        for (const SPixel& p : kPixels)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.cr) << c.pszName << " at " << p.x << "," << p.y;
        dc.SelectObject(pOld);
    }
}

TEST_F(BrelUtilsBitmap, LoadingAgainReplacesThePicture)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(7, 5, 1, 32, nullptr));
    ASSERT_TRUE(BrelUtils::LoadPNGFromResource(m_hModule, 200, bitmap));
    BITMAP bm {};
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
}

TEST_F(BrelUtilsBitmap, DisabledLookIsGreyKeepingSizeAndBrightnessOrder)
{
    // Both ways of naming the bitmap: by handle, or as the one the DC holds.
    for (const bool bByDC : {false, true}) {
        CBitmap bitmap;
        ASSERT_TRUE(BrelUtils::LoadPNGFromResource(m_hModule, 201, bitmap));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        BrelUtils::ConvertToDisabled(bByDC ? nullptr : (HBITMAP)bitmap, dc.m_hDC);
        BITMAP bm {};
        ASSERT_TRUE(bitmap.GetBitmap(&bm));
        EXPECT_EQ(bm.bmWidth, 3);
        EXPECT_EQ(bm.bmHeight, 2);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        int nLast = -1;
        // Listed from dark to light as they were (black, red, green, white):
        // every pixel becomes a grey and the order of brightness survives.
        for (const SPixel& p : {kPixels[3], kPixels[0], kPixels[1], kPixels[2]}) {
            const COLORREF cr = dc.GetPixel(p.x, p.y);
            EXPECT_EQ(GetRValue(cr), GetGValue(cr)) << bByDC << " at " << p.x << "," << p.y;
            EXPECT_EQ(GetGValue(cr), GetBValue(cr)) << bByDC << " at " << p.x << "," << p.y;
            EXPECT_GT(int(GetRValue(cr)), nLast) << bByDC << " at " << p.x << "," << p.y;
            nLast = GetRValue(cr);
        }
        // A disabled picture still stands out from white: it is faded, not blank.
        EXPECT_LT(int(GetRValue(dc.GetPixel(1, 1))), 255);
        dc.SelectObject(pOld);
    }
}

} // namespace kv_brelutilsbitmaptest
