// The module-line settings record (defaults and stored form) and its page
// of the drawing preferences on the real template: what it shows, that OK
// writes every field and Cancel none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLinePref.h"
#include "drawing/RModuleLineSettings.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

namespace
{
// The check state of a box on the running sheet's page.
UINT nCheck(CKvDialogScript& s, int nID)
{
    CWnd* pBox = s.GetDialog()->GetDescendantWindow(nID);
    // A missing box gives a value that is neither checked nor unchecked, so a wrong control number
    // fails either comparison instead of passing as an empty box.
    return pBox != nullptr ? (UINT)pBox->SendMessage(BM_GETCHECK) : (UINT)-1;
}

// Puts all the settings into one comparable value. The texts are copied into std::string, so the
// result is a snapshot that later changes to the settings do not touch, which the Cancel test
// relies on.
auto ModuleLineValues(const CRModuleLineSettings& s)
{
    return std::make_tuple(s.m_bAutomatic, s.m_dTextHeight, std::string(s.m_strFont), s.m_nHorzSides, s.m_nVertSides,
                           s.m_bLettersHorizontal, s.m_dHorzAngle, s.m_nLineType, s.m_nThickness, s.m_bHorzUpwards,
                           s.m_bVertLeftToRight, std::string(s.m_strStartLetters), std::string(s.m_strStartNumber));
}

std::vector<BYTE> StoredBytes(CRModuleLineSettings& s)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        s.Serialize(ar);
        // The archive buffers what it writes, so it is closed before the length of the file is
        // taken. Writing leaves the file position at the end, hence the seek before reading back.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// Fixture for the page. Each test gets a new document, installed as the forced one, and the dialog
// templates come from the resource library.
class ModuleLinePrefTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so the library is loaded once and stays loaded for all the tests of this
        // fixture.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc = std::make_unique<CKapDoc>();
        // Four line types that differ in one length. The tests count on exactly four entries in
        // the page's list.
        for (int i = 0; i < 4; ++i)
            m_doc->pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        // The forced pointer is cleared before the document it points to is destroyed.
        vSetForcedDoc(nullptr);
        m_doc.reset();
    }
    // Shows the page in a sheet of its own and returns how it was closed, IDOK or IDCANCEL. The
    // script is registered before DoModal, which does not return until the script has closed the
    // sheet.
    int RunPage(std::function<void(CKvDialogScript&)> fn)
    {
        CRModuleLinePref page(m_doc->pGetModuleLineSettings());
        CPropertySheet sheet("Module line");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(891, std::move(fn));
        return (int)sheet.DoModal();
    }
    std::unique_ptr<CKapDoc> m_doc;
};
}

TEST(ModuleLineSettings, DefaultsAndTheStoredFormInItsOrder)
{
    CRModuleLineSettings s;
    EXPECT_EQ(ModuleLineValues(s), std::make_tuple(true, 2.5, std::string("Arial"), 1, 1, true, 0.0, 0, 1, true,
                                                    true, std::string("A"), std::string("1")));
    // Changed from the defaults, so that reading into a fresh record cannot match by leaving a
    // field alone.
    s.m_bAutomatic = false;
    s.m_bVertLeftToRight = false;
    s.m_nHorzSides = 3;
    s.m_dTextHeight = 4.0;
    s.m_strFont = "Tahoma";
    s.m_dHorzAngle = 30.0;
    s.m_nLineType = 2;
    s.m_nThickness = 4;
    s.m_strStartLetters = "C";
    s.m_strStartNumber = "10";
    const std::vector<BYTE> aBytes = StoredBytes(s);
    // Four flags and two sides as 32-bit values, height, font, angle, type,
    // thickness, the two start texts.
    ASSERT_EQ(aBytes.size(), 24u + 8 + 7 + 8 + 4 + 4 + 2 + 3);
    // The first 24 bytes are six 32-bit values, low byte first: the flags 0, 1, 1, 0, of which the
    // two cleared above are the first and the fourth, then the sides 3 and 1.
    const std::vector<BYTE> aHead(aBytes.begin(), aBytes.begin() + 24);
    EXPECT_EQ(aHead, (std::vector<BYTE>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}));
    // The height takes bytes 24 to 31, so byte 32 is the length of the font name and its six
    // letters follow without a closing zero.
    EXPECT_EQ(aBytes[32], 6);
    EXPECT_EQ(std::string(aBytes.begin() + 33, aBytes.begin() + 39), "Tahoma");

    // CMemFile takes a buffer it may write to, hence the cast; with a loading archive it is read
    // and not changed.
    CMemFile in(const_cast<BYTE*>(aBytes.data()), (UINT)aBytes.size());
    CArchive ar(&in, CArchive::load);
    CRModuleLineSettings back;
    back.Serialize(ar);
    EXPECT_EQ(ModuleLineValues(back), ModuleLineValues(s));
}

// The sides are two bits: 1 stands for the first box, 2 for the second and 3 for both. Splitting
// and joining have to be inverse to each other for all four values.
TEST(ModuleLineSettings, MarkSidesAndTheirTwoBoxes)
{
    const struct
    {
        int nSides;
        BOOL bFirst, bSecond;
    } cases[] = {{0, FALSE, FALSE}, {1, TRUE, FALSE}, {2, FALSE, TRUE}, {3, TRUE, TRUE}};
    for (const auto& c : cases)
    {
        // Starts at 2, which is neither TRUE nor FALSE, so an output that is not set fails the
        // check.
        BOOL bFirst = 2, bSecond = 2;
        CRModuleLinePref::vSplitSides(c.nSides, bFirst, bSecond);
        EXPECT_EQ(bFirst, c.bFirst) << c.nSides;
        EXPECT_EQ(bSecond, c.bSecond) << c.nSides;
        EXPECT_EQ(CRModuleLinePref::nJoinSides(c.bFirst, c.bSecond), c.nSides);
    }
}

TEST_F(ModuleLinePrefTest, ShowsTheSettingsAndOkWritesEveryField)
{
    // Set away from the defaults, so that the page has to show this document's record. Side value
    // 2 must appear as the first box empty and the second checked.
    CRModuleLineSettings* pSettings = m_doc->pGetModuleLineSettings();
    pSettings->m_nHorzSides = 2;
    pSettings->m_nVertSides = 3;
    pSettings->m_bHorzUpwards = false;
    pSettings->m_nLineType = 2;
    pSettings->m_nThickness = 3;
    CString strFace;
    const int nResult = RunPage([&](CKvDialogScript& s) {
        EXPECT_EQ(nCheck(s, 1762), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1763), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1764), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetText(1775), "A");
        EXPECT_EQ(s.GetText(1776), "1");
        EXPECT_EQ(nCheck(s, 1765), (UINT)BST_UNCHECKED);
        EXPECT_EQ(nCheck(s, 1766), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1767), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1768), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1773), (UINT)BST_UNCHECKED);
        EXPECT_EQ(nCheck(s, 1774), (UINT)BST_CHECKED);
        EXPECT_EQ(nCheck(s, 1771), (UINT)BST_CHECKED);
        EXPECT_EQ(s.GetText(1091), "2.5");
        EXPECT_EQ(s.GetText(1090), "0");
        EXPECT_EQ(s.GetSelection(1188), 2);
        EXPECT_EQ(s.GetCount(1113), 5);
        // The position in the thickness list is not the thickness: 3 is shown as item 0, and item
        // 4, chosen below, is stored as 5. The line type list uses the stored number as its
        // position.
        EXPECT_EQ(s.GetSelection(1113), 0);
        ASSERT_GT(s.GetCount(1566), 0);
        // The font is taken from the list itself, so the test does not depend on which fonts are
        // installed.
        strFace = s.GetItemText(1566, 0);

        // Each click turns a box over or picks the other button of a pair. For the horizontal
        // sides, clicking both boxes turns 2 into 1; for the vertical ones, clearing the second
        // turns 3 into 1.
        s.Click(1762);
        s.Click(1764);
        s.SetText(1775, "C");
        s.SetText(1776, "10");
        s.Click(1765);
        s.Click(1766);
        s.Click(1773);
        // The angle is typed with a decimal comma and has to arrive as 12.5.
        s.SetText(1090, "12,5");
        s.Click(1768);
        s.Click(1772);
        s.SetText(1091, "3");
        s.Select(1566, 0);
        s.Select(1188, 3);
        s.Select(1113, 4);
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(ModuleLineValues(*pSettings),
              std::make_tuple(false, 3.0, std::string(strFace), 1, 1, false, 12.5, 3, 5, true, false,
                              std::string("C"), std::string("10")));
}

// Confirming the page relabels the project's automatic lines at once in the
// order it sets: top to bottom and right to left, the top horizontal line
// first among the letters and the rightmost vertical line first among the
// numbers; a line with a label of its own keeps it.
TEST_F(ModuleLinePrefTest, OkRelabelsTheLinesInTheOrderItSets)
{
    CObArray& aLines = *m_doc->pGetModuleLineAr();
    auto pAdd = [&](double x0, double y0, double x1, double y1) {
        // The array holds plain pointers and does not delete them, so the lines made here are
        // freed at the end of the test.
        auto* p = new CRModuleLine(m_doc.get(), CGPoint(x0, y0), CGPoint(x1, y1));
        aLines.Add(p);
        return p;
    };
    CRModuleLine* pBottom = pAdd(0, 0, 8000, 0);
    CRModuleLine* pTop = pAdd(0, 5000, 8000, 5000);
    CRModuleLine* pLeft = pAdd(0, 0, 0, 5000);
    CRModuleLine* pRight = pAdd(8000, 0, 8000, 5000);
    // Lies between the left and the right line. It takes no number from the sequence, which is why
    // the left line gets 2 and not 3 afterwards.
    CRModuleLine* pOwn = pAdd(4000, 0, 4000, 5000);
    pOwn->m_bAutoLabel = false;
    pOwn->m_strLabel = "X";
    // Numbers the lines once with the default directions, upwards and left to right, so that the
    // labels after OK show a real change.
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(pBottom->strGetLabel(), CString("A"));
    EXPECT_EQ(pLeft->strGetLabel(), CString("1"));

    const int nResult = RunPage([&](CKvDialogScript& s) {
        s.Click(1774);
        s.Click(1772);
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(pTop->strGetLabel(), CString("A"));
    EXPECT_EQ(pBottom->strGetLabel(), CString("B"));
    EXPECT_EQ(pRight->strGetLabel(), CString("1"));
    EXPECT_EQ(pLeft->strGetLabel(), CString("2"));
    EXPECT_EQ(pOwn->strGetLabel(), CString("X"));
    // The lines are deleted and the array emptied in one go, so that the document is not left with
    // pointers to deleted lines.
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        delete aLines.GetAt(i);
    aLines.RemoveAll();
}

TEST_F(ModuleLinePrefTest, CancelLeavesTheSettings)
{
    // Taken before the page opens. The script changes a box, a text and a list, and all three have
    // to be dropped.
    const auto before = ModuleLineValues(*m_doc->pGetModuleLineSettings());
    const int nResult = RunPage([&](CKvDialogScript& s) {
        s.Click(1762);
        s.SetText(1775, "Q");
        s.Select(1188, 3);
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(ModuleLineValues(*m_doc->pGetModuleLineSettings()), before);
}

TEST_F(ModuleLinePrefTest, AfterTheLineTypeEditorTheListKeepsItsPlace)
{
    m_doc->pGetModuleLineSettings()->m_nLineType = 1;
    RunPage([&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1188), 4);
        // The answer for the inner dialog is registered from within the running script, before the
        // click that opens it.
        CKvTestDriver::AnswerDialog(543, [](CKvDialogScript& e) {
            e.Select(1188, 3);
            e.Click(1007);
            e.Ok();
        });
        // The click returns once the inner dialog is closed. By then the page has refilled its
        // list with the added type, 4 becoming 5, and still selects item 1, although item 3 was
        // picked in the editor.
        s.Click(1579);
        EXPECT_EQ(s.GetCount(1188), 5);
        EXPECT_EQ(s.GetSelection(1188), 1);
        s.Cancel();
    });
}
