/*
 * Puts blocks, a bitmap and a metafile on the clipboard through the Win32-style calls and checks
 * that they read back unchanged. Writing follows a fixed order of open, empty, set and close, and
 * reading needs an open clipboard too. BlockOf and BytesOf convert between plain bytes and global
 * memory handles. The last test uses QClipboard directly to stand in for another program on either
 * side of the exchange.
 */
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxMetaFile.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <string>

namespace {

HGLOBAL BlockOf(const void* p, size_t n)
{
    // GHND makes a moveable block, so its address has to come from GlobalLock.
    HGLOBAL h = GlobalAlloc(GHND, n);
    std::memcpy(GlobalLock(h), p, n);
    GlobalUnlock(h);
    return h;
}

std::string BytesOf(HANDLE h)
{
    auto* p = static_cast<const char*>(GlobalLock(h));
    // The length comes from the block and not from a terminator, so embedded zeros survive: the
    // payload 1, 0, 2, 0, 'x' gives five characters, not one.
    std::string s(p, GlobalSize(h));
    GlobalUnlock(h);
    return s;
}

TEST(ClipboardTest, TextAndRegisteredFormatsComeBackAsTheyWentIn)
{
    UINT nTruss = RegisterClipboardFormat("KapViewer Trusses");
    // Registered formats get numbers from 0xC000 up, and their names compare without regard to
    // case.
    EXPECT_GE(nTruss, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("kapviewer trusses"), nTruss);
    EXPECT_NE(RegisterClipboardFormat("KapViewer Walls"), nTruss);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)); // one opener at a time
    ASSERT_TRUE(EmptyClipboard());
    const char text[] = "Caf\xE9 3\xB0";
    // A successful set hands the block to the clipboard, so it is not freed here. The size of 8
    // includes the terminator that EXPECT_STREQ relies on later.
    EXPECT_TRUE(SetClipboardData(CF_TEXT, BlockOf(text, sizeof text)));
    const char payload[] = {1, 0, 2, 0, 'x'};
    EXPECT_TRUE(SetClipboardData(nTruss, BlockOf(payload, sizeof payload)));
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(nTruss));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("KapViewer Walls")));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE hText = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(hText);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(hText)), text);
    GlobalUnlock(hText);
    HANDLE hTruss = GetClipboardData(nTruss);
    ASSERT_TRUE(hTruss);
    EXPECT_EQ(BytesOf(hTruss), std::string(payload, sizeof payload));
    CloseClipboard();
}

TEST(ClipboardTest, DataNeedsAnOpenAndEmptiedClipboard)
{
    const char text[] = "x";
    HGLOBAL h = BlockOf(text, sizeof text);
    EXPECT_FALSE(SetClipboardData(CF_TEXT, h));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Opening alone is not enough; without EmptyClipboard the set is still refused.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, h));
    CloseClipboard();
    // Both sets failed, so the block still belongs to the test.
    GlobalFree(h);
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
}

TEST(ClipboardTest, BitmapsAndMetafilesTravelWhole)
{
    HBITMAP hbm = CreateCompatibleBitmap(nullptr, 3, 2);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = dc.SelectObject(hbm);
        // This is the last pixel of the 3 by 2 bitmap, so a copy cut short in either direction
        // would lose it.
        dc.SetPixel(2, 1, RGB(10, 200, 30));
        // The bitmap must be out of the device context before the clipboard takes it over.
        dc.SelectObject(hOld);
        dc.DeleteDC();
    }
    HDC hMeta = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    CDC::FromHandle(hMeta)->Rectangle(0, 0, 30, 20);
    HENHMETAFILE hmf = CloseEnhMetaFile(hMeta);
    // A null buffer asks only for the size, taken while the test still owns the metafile.
    UINT nBytes = GetEnhMetaFileBits(hmf, 0, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardData(CF_BITMAP, hbm));
    EXPECT_TRUE(SetClipboardData(CF_ENHMETAFILE, hmf));
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(nullptr));
    HBITMAP hGot = (HBITMAP)GetClipboardData(CF_BITMAP);
    ASSERT_TRUE(hGot);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = dc.SelectObject(hGot);
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(10, 200, 30));
    dc.SelectObject(hOld);
    dc.DeleteDC();
    HENHMETAFILE hGotMeta = (HENHMETAFILE)GetClipboardData(CF_ENHMETAFILE);
    ASSERT_TRUE(hGotMeta);
    EXPECT_EQ(GetEnhMetaFileBits(hGotMeta, 0, nullptr), nBytes);
    CloseClipboard();
}

} // namespace

// A standard format without a text or picture type of its own travels
// under the type its content has, so that another program that puts such a
// block on the clipboard is read, and one that reads it finds it.
TEST(ClipboardTest, AStandardFormatTravelsUnderItsOwnTypeBetweenPrograms)
{
    const std::string strScript = "; Timestamp 2026-12-14 10:11:12\r\nLINE 0,0,2000,0\r\n";
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(CF_WAVE, BlockOf(strScript.data(), strScript.size())));
    ASSERT_TRUE(CloseClipboard());

    const QMimeData* pSeen = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pSeen, nullptr);
    EXPECT_EQ(pSeen->data("audio/wav").toStdString(), strScript) << "what another program is offered";
    EXPECT_FALSE(pSeen->hasText());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_WAVE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(CountClipboardFormats(), 1);

    // Put there by another program.
    auto* pOffered = new QMimeData;
    pOffered->setData("audio/wav", QByteArray("; Timestamp 2026-12-15 08:00:00\r\n"));
    // The clipboard takes ownership of pOffered, and pSeen must not be used after this call.
    QGuiApplication::clipboard()->setMimeData(pOffered);
    // No EmptyClipboard here, as it would discard the data just offered.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_WAVE);
    ASSERT_TRUE(h);
    EXPECT_EQ(BytesOf(h), "; Timestamp 2026-12-15 08:00:00\r\n");
    CloseClipboard();
}
