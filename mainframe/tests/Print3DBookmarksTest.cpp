// The 3D rows of the print wizard print the bookmarks the project's list
// names: which pages the 3D print is given for each way of writing it.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/RPrintSettings.h"
#include "project/RCommon.h"
#include "runtime/tests/DriverTestSupport.h"
#include "view3d/R3DView.h"

#include <vector>

namespace {

// Runs the frame's 3D print against a document the fixture owns, forced in as the current one, and
// reads the chosen pages back from that document's print settings.
class Print3DBookmarksTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        // The document is the fixture's: the view's going must not close it.
        m_doc.m_bAutoDelete = FALSE;
        m_pView = static_cast<CR3DView*>(RUNTIME_CLASS(CR3DView)->CreateObject());
        m_doc.AddView(m_pView);
    }
    void TearDown() override
    {
        // The view leaves the document before it is deleted, so the document is not left holding a
        // pointer to a dead view.
        m_doc.RemoveView(m_pView);
        delete m_pView;
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // Grows or shrinks the list to nCount entries. The array holds plain pointers, so each entry
    // is deleted before its slot is removed.
    void vSetBookmarks(int nCount)
    {
        CRBookmarkAr& aBookmarks = *m_doc.pGetBookmarkAr();
        while (aBookmarks.GetSize() > nCount)
        {
            delete aBookmarks.GetAt(aBookmarks.GetSize() - 1);
            aBookmarks.RemoveAt(aBookmarks.GetSize() - 1);
        }
        while (aBookmarks.GetSize() < nCount)
            aBookmarks.Add(new CRBookmark);
    }
    std::vector<DWORD> Pages()
    {
        // The pages are copied out, so a result stays as it was when a later print changes the
        // settings.
        const CDWordArray& aPages = m_doc.pGetPrintSettings(2)->aPages;
        return std::vector<DWORD>(aPages.GetData(), aPages.GetData() + aPages.GetSize());
    }
    CKapDoc m_doc;
    CR3DView* m_pView = nullptr;
};

TEST_F(Print3DBookmarksTest, TheProjectsBookmarkListNamesThePagesOfThe3DPrint)
{
    CMainFrame frame;
    const struct
    {
        const char* pszName;
        const char* pszNumbers;
        int nBookmarks;
        bool bActiveViewOnly;
        std::vector<DWORD> aPages;
    } cases[] = {
        {"no list is every bookmark", "", 3, false, {1, 2, 3}},
        {"blanks are no list", "  ", 3, false, {1, 2, 3}},
        {"numbers and ranges, those past the last bookmark left out", "2,4-5,9", 5, false, {2, 4, 5}},
        {"a number twice prints twice", "3,3", 5, false, {3, 3}},
        {"a range that runs backwards is nothing", "5-3", 5, false, {}},
        {"an empty piece names no bookmark", "1,,2", 5, false, {1, 2}},
        {"a piece with two dashes runs from its first number to its last", "3-1-5", 5, false, {3, 4, 5}},
        {"a range typed far past the last bookmark ends there", "4-2147483647", 5, false, {4, 5}},
        {"the active view only prints no bookmark", "1-2", 5, true, {}},
    };
    // Bookmark numbers count from 1. With five bookmarks, "2,4-5,9" gives 2, then 4 and 5 from the
    // range, while 9 is dropped; the pages keep the order in which they were typed.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        vSetBookmarks(c.nBookmarks);
        // List, flag and bookmark count are set anew for each case, because one document serves
        // them all.
        m_doc.pGetCommon()->vSetText(21, c.pszNumbers);
        m_doc.pGetCommon()->vSetFlag(6, c.bActiveViewOnly);
        // Neither paper nor PDF: the pages are set and nothing is printed.
        frame.vPrint3DView(false, false, 1, 9, 2);
        EXPECT_EQ(Pages(), c.aPages);
    }
    // Deletes the bookmarks the last case left behind.
    vSetBookmarks(0);
}

} // namespace
