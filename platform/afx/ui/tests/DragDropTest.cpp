/*
 * Drops files on a real window through KvDropFiles and checks what the WM_DROPFILES handler reads
 * back. Host paths go in and program paths on drive Z: come out. The handler stores its answers in
 * the window's members, and the tests compare them as soon as KvDropFiles returns. A window has to
 * call DragAcceptFiles first, or the drop is refused.
 */
#include "TestApp.h"

#include "platform/afx/ui/AfxDragDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DropWnd : public CWnd
{
public:
    std::vector<std::string> m_files;
    CPoint m_pt;
    UINT m_nCount = 0;
    UINT m_nSmall = 0;       // length copied into a 6-byte buffer
    std::string m_strSmall;
    afx_msg void OnDropFiles(HDROP hDrop)
    {
        char small[6] = {};
        // Room for five characters and the terminator, so a longer path is cut and the count
        // returned is 5.
        m_nSmall = DragQueryFile(hDrop, 0, small, sizeof small);
        m_strSmall = small;
        m_nCount = DragQueryFile(hDrop, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < m_nCount; ++i) {
            // With a null buffer the call gives the length without the terminator, hence the extra
            // byte; the resize below drops it again.
            std::string s(DragQueryFile(hDrop, i, nullptr, 0) + 1, '\0');
            s.resize(DragQueryFile(hDrop, i, s.data(), UINT(s.size())));
            m_files.push_back(s);
        }
        POINT pt {};
        DragQueryPoint(hDrop, &pt);
        m_pt = pt;
        // Frees the drop handle, so it has to follow the last query.
        DragFinish(hDrop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DropWnd, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

TEST(DragDropTest, DroppedFilesArriveAsProgramPaths)
{
    TestResources();
    DropWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Drop", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr));
    // A window that does not accept files hears nothing.
    EXPECT_FALSE(KvDropFiles(wnd.m_hWnd, {"/tmp/a.kqp"}, POINT {5, 5}));
    DragAcceptFiles(wnd.m_hWnd, TRUE);
    ASSERT_TRUE(KvDropFiles(wnd.m_hWnd, {"/tmp/jobs/House 1.kqp", "/tmp/b.dxf"}, POINT {12, 34}));
    EXPECT_EQ(wnd.m_nCount, 2u);
    ASSERT_EQ(wnd.m_files.size(), 2u);
    EXPECT_EQ(wnd.m_files[0], "Z:\\tmp\\jobs\\House 1.kqp");
    EXPECT_EQ(wnd.m_files[1], "Z:\\tmp\\b.dxf");
    EXPECT_EQ(wnd.m_pt, CPoint(12, 34));
    DragAcceptFiles(wnd.m_hWnd, FALSE);
    EXPECT_FALSE(KvDropFiles(wnd.m_hWnd, {"/tmp/a.kqp"}, POINT {5, 5}));
    wnd.DestroyWindow();
}

TEST(DragDropTest, QueryCutsThePathToTheBuffer)
{
    TestResources();
    DropWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Drop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    DragAcceptFiles(wnd.m_hWnd, TRUE);
    KvDropFiles(wnd.m_hWnd, {"/tmp/longname.kqp"}, POINT {0, 0});
    EXPECT_EQ(wnd.m_nSmall, 5u);
    EXPECT_EQ(wnd.m_strSmall, "Z:\\tm");
    EXPECT_EQ(DragQueryFile(nullptr, 0xFFFFFFFFu, nullptr, 0), 0u);
    wnd.DestroyWindow();
}

} // namespace
