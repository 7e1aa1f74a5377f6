// The instruction registers of the print forms and the insert button of
// the editors.
#include <gtest/gtest.h>

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "views/RInsertTools.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/tests/SystemFolderTest.h"
#include "truss/Truss.h"
#include "trussdata/RDeadLoad.h"
#include "trussedit/RSepPiece.h"
#include "trussprops/RQuoRecords.h"
#include "views/tests/MenuShapeSupport.h"

#include <string>
#include <vector>

namespace {

TEST(InstructionRegisters, GrowOnWriteAndRefuseWhatIsPastTheEnd)
{
    // The registers are shared by the whole program, so the test frees them first to start from an
    // empty set whatever ran before.
    vFreeInstr();
    CRInstr* pInstr = pGetInstr();
    ASSERT_NE(pInstr, nullptr);
    EXPECT_EQ(pGetInstr(), pInstr);
    // Starts at -1, a value that neither an unwritten register (0) nor the ones written below
    // could give.
    int n = -1;
    EXPECT_FALSE(pInstr->bGetInstr(0, n));
    // Writing index 10 grows the set to 11 registers, 0 to 10. Those in between can then be read
    // and hold 0, as register 3 shows.
    pInstr->vSetInstr(10, 7);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    ASSERT_TRUE(pInstr->bGetInstr(10, n));
    EXPECT_EQ(n, 7);
    ASSERT_TRUE(pInstr->bGetInstr(3, n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(pInstr->bGetInstr(11, n));
    EXPECT_FALSE(pInstr->bGetInstr(-1, n));
    // A negative index is ignored on writing: nothing is stored and the count stays 11.
    pInstr->vSetInstr(-2, 9);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    // A write inside the present range changes that one register and neither grows nor shrinks the
    // set.
    pInstr->vSetInstr(4, 5);
    ASSERT_TRUE(pInstr->bGetInstr(4, n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    vFreeInstr();
    // After freeing, pGetInstr hands out an empty set again, so index 10, readable a moment ago,
    // is refused. The old pInstr is no longer valid here.
    EXPECT_FALSE(pGetInstr()->bGetInstr(10, n));
    vFreeInstr();
}

// Two edit fields and an insert button on one frame. Only m_target is registered with the button;
// m_other is there to show that an unregistered field stays as it is.
class InsertButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made with new and not deleted in TearDown, because an MFC frame window deletes itself
        // once its window is destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "insert", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
        ASSERT_TRUE(m_target.Create(WS_VISIBLE, CRect(0, 0, 100, 20), m_pFrame, 101));
        ASSERT_TRUE(m_other.Create(WS_VISIBLE, CRect(0, 30, 100, 50), m_pFrame, 102));
        ASSERT_TRUE(m_button.Create("Ins", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 60, 100, 80), m_pFrame, 103));
        m_button.vAddTargets({m_target.GetSafeHwnd()});
        m_button.vSetText("<Date>");
        m_target.SetWindowText("Made ");
        m_other.SetWindowText("Other ");
    }
    void TearDown() override
    {
        // SetUp can stop at an assertion before the frame or its window exists, and TearDown runs
        // even then.
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
    }
    static CString strText(const CWnd& w)
    {
        CString str;
        w.GetWindowText(str);
        return str;
    }
    CFrameWnd* m_pFrame = nullptr;
    CEdit m_target;
    CEdit m_other;
    CRInsButton m_button;
};

TEST_F(InsertButtonTest, TheTextGoesOnlyIntoARegisteredFieldThatHadTheFocus)
{
    // The field that had the focus is set directly, so the test doesn't depend on moving the real
    // focus between windows.
    m_button.hPrevFocus = m_target.GetSafeHwnd();
    m_button.vInsert();
    EXPECT_STREQ(strText(m_target), "Made <Date>");

    m_button.hPrevFocus = m_other.GetSafeHwnd();
    m_button.vInsert();
    EXPECT_STREQ(strText(m_other), "Other ");
    EXPECT_STREQ(strText(m_target), "Made <Date>");

    // With no earlier focus at all the button must do nothing. The registered field isn't used as
    // a fallback.
    m_button.hPrevFocus = nullptr;
    m_button.vInsert();
    EXPECT_STREQ(strText(m_target), "Made <Date>");
}

} // namespace

namespace {

// An editor that handles every insert command, so that only the menus'
// own greying shows.
class CEditorFrame : public CFrameWnd
{
public:
    // Empty on purpose. MFC greys a menu item whose command has no handler, so a handler merely
    // has to exist for the item to stay enabled.
    afx_msg void OnInsert(UINT) {}
    DECLARE_MESSAGE_MAP()
};

// The two ranges cover the ids the tests look for, such as 706 to 754, 2310 to 2331 and 3028 to
// 3031 in the first, and 32941 to 33264 in the second.
BEGIN_MESSAGE_MAP(CEditorFrame, CFrameWnd)
    ON_COMMAND_RANGE(600, 3100, OnInsert)
    ON_COMMAND_RANGE(32900, 33300, OnInsert)
END_MESSAGE_MAP()

// The editors' insert popups with the program's own menus, on a project
// whose design-code file sits in the system folder.
class InsertMenus : public SystemFolderTest
{
protected:
    void SetUp() override
    {
        SystemFolderTest::SetUp();
        // The menus and their texts come from the program's resources, so the library has to be in
        // use before any menu is built.
        vUseResourceLibrary();
        CKvMenuDriver::Reset();
        m_pOwner = new CEditorFrame;
        ASSERT_TRUE(m_pOwner->Create(nullptr, "editor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        // The tests hand no document to the menus, so this is how the menus come to work on m_doc.
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        CKvMenuDriver::Reset();
        m_pOwner->DestroyWindow();
        SystemFolderTest::TearDown();
    }
    // Tracks the menu as an editor would and returns its shape as text. The answer function runs
    // while nTrack is busy, writes the shape into str, and answers 0 so that nothing is chosen; it
    // must be set before nTrack is called.
    std::string strShown(CGContextMenu& menu, bool bTexts)
    {
        std::string str;
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            str = strShape(pPopup, bTexts);
            return UINT(0);
        });
        menu.nTrack(m_pOwner, TPM_RETURNCMD);
        return str;
    }
    CEditorFrame* m_pOwner = nullptr;
    CKapDoc m_doc;
};

TEST_F(InsertMenus, VariablesAreNamedFromTheStringTableAndFollowTheDesignCode)
{
    // A UK code with bound live loads and the building category shown keeps
    // every variable but the basic wind speed.
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\n[Live]\nDiff=1\n[BuildingType]\nShow=1\n");
    // Must agree with the CodeNr in the file just written; the number is what ties the document to
    // that design code.
    m_doc.eDesignCode = 3;
    CRInsertVariableMenu menu;
    const std::string strAll = strShown(menu, true);
    EXPECT_NE(strAll.find("706(Date)"), std::string::npos) << strAll;
    EXPECT_NE(strAll.find("754(Cassette information)"), std::string::npos) << strAll;
    EXPECT_NE(strAll.find("Loads["), std::string::npos) << strAll;
    // The space in front and the bracket behind make the id match as a whole, so 723 isn't found
    // inside a longer number.
    for (const char* psz : {" 723(", " 726(", " 727(", " 748("})
        EXPECT_NE(strAll.find(psz), std::string::npos) << psz << " in " << strAll;
    EXPECT_EQ(strAll.find(" 753("), std::string::npos);

    // Another code without those: its active dead loads drop the louvred
    // hip tile; code 14 shows the wind speed.
    vWriteSystemFile("code_D6.int", "[ZOL]\nCodeNr=14\n");
    m_doc.eDesignCode = 14;
    const std::string strD6 = strShown(menu, true);
    for (const char* psz : {" 723(", " 726(", " 727(", " 748("})
        EXPECT_EQ(strD6.find(psz), std::string::npos) << psz;
    EXPECT_NE(strD6.find(" 753(Basic wind speed)"), std::string::npos) << strD6;
    // The design code stays as it is and only the dead load is switched off. That 723 returns
    // shows that the active dead loads had removed it.
    m_doc.pGetDeadLoad()->m_bActive = 0;
    EXPECT_NE(strShown(menu, true).find(" 723("), std::string::npos);
}

TEST_F(InsertMenus, JointAndBeamEntriesOpenForTheTrussesTheyCover)
{
    // A carries a site-nailed plate in its design file, B none; C is a
    // column, D a steel beam.
    m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    // Only A gets a design file with a plate, so whether the joint table 33098 is open depends on
    // A being among the trusses looked at.
    WriteHostFile(DrivePath("d/jobs/house/A.zqi"), "[Geo_ZOL]\r\nPlate_no=1\r\nPlate_1=0,0,0,0,0,100,76,0,2,0,M20\r\n");
    CRTruss a, b, c, d;
    a.m_strMark = a.m_strDesignName = "A";
    b.m_strMark = b.m_strDesignName = "B";
    c.m_strMark = c.m_strDesignName = "C";
    c.m_Type = CRTrussType(1, 0);
    d.m_strMark = d.m_strDesignName = "D";
    d.m_Type = CRTrussType(2, 1);
    for (CRTruss* p : {&a, &b, &c, &d})
        m_doc.pGetTrussAr()->Add(p);
    // The scope of the page case: the popup then sees B alone and not the document's other
    // trusses.
    CObArray aOnlyB;
    aOnlyB.Add(&b);
    // The beam tables speak of the selected trusses (all without a
    // selection), in an editor as on a page; a page's joints are its own
    // trusses', an editor's every truss's.
    struct Case
    {
        const char* pszName;
        const CObArray* pScope;
        std::vector<CRTruss*> aSelected;
        const char* pszGreyed;
    } cases[] = {
        {"editor, nothing selected", nullptr, {}, ""},
        {"editor, B selected", nullptr, {&b}, "3028 3029 3030 3031"},
        {"editor, column C selected", nullptr, {&c}, "3030 3031"},
        {"editor, steel beam D selected", nullptr, {&d}, "3028 3029"},
        {"page of B", &aOnlyB, {}, "33098 3028 3029 3030 3031"},
    };
    for (const Case& t : cases)
    {
        // Empties the list of pointers only. The trusses are locals of the test and are used again
        // by the next row.
        m_doc.pGetSelection()->RemoveAll();
        for (CRTruss* p : t.aSelected)
            m_doc.pGetSelection()->Add(p);
        CRInsertTableMenu menu;
        menu.pScope = t.pScope;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.bBuild());
        const std::string strShapeText = strShape(&menu, false);
        // Padded with a space at both ends so that each id can be searched with spaces around it,
        // the first and the last included. An empty list holds no id and expects nothing greyed.
        const std::string strGreyed = std::string(" ") + t.pszGreyed + " ";
        for (const char* pszId : {"33098", "3028", "3029", "3030", "3031"})
        {
            // In the shape text an exclamation mark before an id means greyed. With B selected in
            // an editor 33098 stays open, as A's plate still counts there, but 3028 to 3031 close
            // because B is neither a column nor a steel beam.
            const bool bFound = strShapeText.find(std::string("!") + pszId) != std::string::npos;
            const bool bExpected = strGreyed.find(std::string(" ") + pszId + " ") != std::string::npos;
            EXPECT_EQ(bFound, bExpected) << t.pszName << ": " << pszId << " in " << strShapeText;
            // A greyed entry must still be there; without this check, a missing one would pass as
            // open.
            EXPECT_NE(strShapeText.find(pszId), std::string::npos) << pszId;
        }
    }
    m_doc.pGetSelection()->RemoveAll();
    // The document outlives the local trusses, so its list must be emptied before they are
    // destroyed.
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(InsertMenus, TablesWithoutContentsAreGreyedAndTrussTablesCanBeLeftOut)
{
    // The popup as built, before the owner's update handlers see it.
    CRInsertTableMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.bBuild());
    const std::string strAll = strShape(&menu, false);
    EXPECT_NE(strAll.find("!33264"), std::string::npos) << strAll;
    EXPECT_NE(strAll.find("Decking[!2310 !2311 !2316 !2331]"), std::string::npos) << strAll;
    // An empty project has nothing for any table.
    for (const char* psz : {"!32941", "!33098", "!33099", "!33100", "!33186", "!33153", "!616", "!980", "!614",
                            "!615", "!632", "!3028", "!3029", "!3030", "!3031"})
        EXPECT_NE(strAll.find(psz), std::string::npos) << psz << " in " << strAll;

    // A loose timber member, a hand-entered piece and a roof line open their
    // tables; the others stay greyed.
    CRTruss truss;
    truss.m_strMark = truss.m_strDesignName = "L1";
    truss.m_Type = CRTrussType(5, 0);
    truss.m_nQuantity = 2;
    m_doc.pGetTrussAr()->Add(&truss);
    // Adding one record of each kind is enough: the tables open as soon as there is something to
    // list.
    m_doc.pGetPieceAr()->Add(new CRSepPiece);
    m_doc.pGetQuoRoofAr()->Add(new CRQuoRoof);
    CRInsertTableMenu filled;
    ASSERT_TRUE(filled.CreatePopupMenu());
    ASSERT_TRUE(filled.bBuild());
    // The space put in front lets an id at the very start of the text match the patterns that
    // begin with a space, which stand for an entry that isn't greyed.
    const std::string strFilled = " " + strShape(&filled, false);
    // The shape is already stored as text, so the local truss can leave the document before the
    // checks.
    m_doc.pGetTrussAr()->RemoveAll();
    for (const char* psz : {" 32941", " 33099", " 616", " 980", " 614", " 615", " 632", "!33100", "!33153", "!3028"})
        EXPECT_NE(strFilled.find(psz), std::string::npos) << psz << " in " << strFilled;

    // Set on the menu that was built above with all its entries; showing it again must give the
    // shorter form.
    menu.bNoTrussTables = 1;
    const std::string strShort = strShown(menu, false);
    // Searched without a mark or a space, so the entries must be gone altogether, neither open nor
    // greyed. 980 has to remain, which shows that the rest of the menu is still there.
    for (const char* psz : {"614", "615", "616", "632", "33264"})
        EXPECT_EQ(strShort.find(psz), std::string::npos) << psz << " in " << strShort;
    EXPECT_NE(strShort.find("980"), std::string::npos);
}

} // namespace
