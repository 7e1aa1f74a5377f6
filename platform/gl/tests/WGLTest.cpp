// Rendering contexts on device contexts: a render into a memory DC's DIB
// section shows in its bits, contexts need a pixel format, and a context
// belongs to one thread at a time.
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"
#include "platform/win32/WinError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

PIXELFORMATDESCRIPTOR bitmapRequest()
{
    PIXELFORMATDESCRIPTOR pfd {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 32;
    return pfd;
}

// A memory DC holding a bottom-up DIB section of the depth, taken apart at
// the end.
struct DibDC
{
    HBITMAP hbm = nullptr;
    BYTE* pBits = nullptr;
    CDC dc;
    HGDIOBJ hOld = nullptr;
    DibDC(int cx, int cy, int nBpp)
    {
        BITMAPINFOHEADER h {};
        h.biSize = sizeof(h);
        h.biWidth = cx;
        h.biHeight = cy;
        h.biPlanes = 1;
        h.biBitCount = WORD(nBpp);
        void* pv = nullptr;
        hbm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &pv, nullptr, 0);
        pBits = static_cast<BYTE*>(pv);
        dc.CreateCompatibleDC(nullptr);
        hOld = SelectObject(dc, hbm);
    }
    ~DibDC()
    {
        SelectObject(dc, hOld);
        dc.DeleteDC();
        DeleteObject(hbm);
    }
};

// Clears the lower half red and the upper half blue through a context on
// the DC, then releases it.
void vRenderHalves(HDC hdc, int cx, int cy)
{
    PIXELFORMATDESCRIPTOR pfd = bitmapRequest();
    const int nFormat = ChoosePixelFormat(hdc, &pfd);
    ASSERT_GT(nFormat, 0);
    ASSERT_GT(DescribePixelFormat(hdc, nFormat, sizeof(pfd), &pfd), 0);
    EXPECT_TRUE(pfd.dwFlags & PFD_DRAW_TO_BITMAP);
    EXPECT_FALSE(pfd.dwFlags & PFD_NEED_PALETTE);
    ASSERT_TRUE(SetPixelFormat(hdc, nFormat, &pfd));
    HGLRC hrc = wglCreateContext(hdc);
    ASSERT_NE(hrc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(hdc, hrc));
    EXPECT_EQ(wglGetCurrentContext(), hrc);
    EXPECT_EQ(wglGetCurrentDC(), hdc);
    glViewport(0, 0, cx, cy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, cx, cy / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, cy / 2, cx, cy - cy / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(hrc));
}

TEST(WGLTest, RenderIntoADibSectionLandsInItsBitsBottomRowFirst)
{
    {
        DibDC dib(4, 4, 24);
        vRenderHalves(dib.dc, 4, 4);
        // Bottom-up rows, BGR: row 0 is the lower (red) half.
        EXPECT_EQ(dib.pBits[0], 0);
        EXPECT_EQ(dib.pBits[2], 255);
        const BYTE* pTop = dib.pBits + 3 * 12;
        EXPECT_EQ(pTop[0], 255);
        EXPECT_EQ(pTop[2], 0);
        // What the bits hold is what the DC shows.
        EXPECT_EQ(dib.dc.GetPixel(0, 3), RGB(255, 0, 0));
        EXPECT_EQ(dib.dc.GetPixel(0, 0), RGB(0, 0, 255));
    }
    {
        DibDC dib(3, 2, 16);
        vRenderHalves(dib.dc, 3, 2);
        // 5-5-5 words, rows padded to 8 bytes.
        EXPECT_EQ(dib.pBits[0] | (dib.pBits[1] << 8), 0x7C00);
        EXPECT_EQ(dib.pBits[8] | (dib.pBits[9] << 8), 0x001F);
    }
}

TEST(WGLTest, AContextNeedsAPixelFormatAndBelongsToOneThread)
{
    DibDC dib(2, 2, 24);
    EXPECT_EQ(wglCreateContext(dib.dc), nullptr);
    EXPECT_EQ(DescribePixelFormat(dib.dc, 3, 0, nullptr), 0);
    PIXELFORMATDESCRIPTOR pfd = bitmapRequest();
    ASSERT_TRUE(SetPixelFormat(dib.dc, ChoosePixelFormat(dib.dc, &pfd), &pfd));
    HGLRC hrc = wglCreateContext(dib.dc);
    ASSERT_NE(hrc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dib.dc, hrc));
    BOOL bOther = TRUE;
    std::thread([&] { bOther = wglMakeCurrent(dib.dc, hrc); }).join();
    EXPECT_FALSE(bOther);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    std::thread([&] {
        bOther = wglMakeCurrent(dib.dc, hrc);
        wglMakeCurrent(nullptr, nullptr);
    }).join();
    EXPECT_TRUE(bOther);
    EXPECT_TRUE(wglDeleteContext(hrc));
    EXPECT_FALSE(wglDeleteContext(hrc));
    EXPECT_FALSE(wglMakeCurrent(dib.dc, hrc));
}

// Two threads asking for one context at the same moment: one gets it, the
// other is refused as busy before it touches the context (a second taker
// would make its surface anew under the first).
TEST(WGLTest, OfTwoThreadsAskingForOneContextAtOnceOneGetsItAndTheOtherIsRefused)
{
    // Of two sizes, so that taking the context also makes its surface anew.
    DibDC first(4, 2, 32), second(2, 4, 32);
    PIXELFORMATDESCRIPTOR pfd = bitmapRequest();
    for (DibDC* p : {&first, &second})
        ASSERT_TRUE(SetPixelFormat(p->dc, ChoosePixelFormat(p->dc, &pfd), &pfd));
    HGLRC hrc = wglCreateContext(first.dc);
    ASSERT_NE(hrc, nullptr);
    struct Asker
    {
        HDC hdc;
        BOOL bGot = FALSE;
        DWORD dwError = 0;
    };
    for (int nRound = 0; nRound < 2000; ++nRound)
    {
        Asker aAskers[2] = {{first.dc}, {second.dc}};
        std::atomic<int> nReady {0}, nRefused {0};
        std::atomic<bool> bGo {false}, bDone {false};
        auto ask = [&](Asker& a) {
            ++nReady;
            while (!bGo.load())
                std::this_thread::yield();
            a.bGot = wglMakeCurrent(a.hdc, hrc);
            a.dwError = GetLastError();
            if (!a.bGot) {
                ++nRefused;
                return;
            }
            // The winner keeps it until the loser has answered.
            while (!bDone.load())
                std::this_thread::yield();
            wglMakeCurrent(nullptr, nullptr);
        };
        std::thread t0(ask, std::ref(aAskers[0])), t1(ask, std::ref(aAskers[1]));
        while (nReady.load() < 2)
            std::this_thread::yield();
        bGo = true;
        // The loser answers at once; the winner waits for the word.
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (nRefused.load() == 0 && std::chrono::steady_clock::now() < tEnd)
            std::this_thread::yield();
        bDone = true;
        t0.join();
        t1.join();
        SCOPED_TRACE(testing::Message() << "round " << nRound);
        ASSERT_EQ(aAskers[0].bGot + aAskers[1].bGot, 1) << "the context was taken by both threads or by neither";
        const Asker& loser = aAskers[0].bGot ? aAskers[1] : aAskers[0];
        ASSERT_EQ(loser.dwError, DWORD(ERROR_BUSY)) << "refused for another reason than that the context was taken";
    }
    EXPECT_TRUE(wglDeleteContext(hrc));
}

} // namespace
