// The trussmark commands driven as the user drives them: grouping under a
// master, a new unique mark and type, renumbering in pick order, and copying
// one mark's design file over the files of other marks.
#include "commands/tests/CommandTestSupport.h"

#include "core/RSelAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/tests/DesignProgramWindow.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "app/KapChildFrame.h"
#include "project/RLayers.h"
#include "trussedit/RCmdMarks.h"
#include "trussedit/RMarkQuantities.h"
#include "views/RInputSteps.h"
#include "views/RMsgBox.h"

#include <filesystem>
#include <set>
#include <string>

namespace
{
// Drives the mark commands on trusses laid out in rows, one every 1000 in y. Trusses are added
// with pAdd or pAddDesigned, a command is started with pStart, and vPoint, vClick and vWindowAll
// then act on the rows by number. The input helpers refill the pick buffer first, so a truss added
// between two inputs can be picked too.
class CmdMarks : public CommandViewTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the document and the view are used right after it.
        CommandViewTest::SetUp();
        m_pDoc->bViewerFile = 1;
        m_pDoc->SetPathName("D:\\jobs\\m\\m.kqp", FALSE);
        // Windows take what the view's pick filter offers.
        m_pView->pointBuffer.vAddType(1);
    }
    void TearDown() override
    {
        // The selection holds pointers to trusses, so it is emptied before the base class takes
        // the document down.
        m_pDoc->pGetSelection()->RemoveAll();
        CommandViewTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/m/" + strRel); }
    // A main truss along y = nRow * 1000 from x 0 to 4000, picked there.
    CRTruss* pAdd(const char* pszMark, int nRow, int nFamily = 0, int nVariant = 0)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, nVariant));
        pTruss->m_Pnt[0] = CGPoint(0, nRow * 1000.0);
        pTruss->m_Pnt[1] = CGPoint(4000, nRow * 1000.0);
        // The mark and the design name start out equal, so trusses added with one mark also share
        // one design file.
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        m_pDoc->pGetTrussAr()->Add(pTruss);
        // Remembered for vRegister; a test that deletes its trusses has to clear this list as
        // well.
        m_aRows.push_back(pTruss);
        return pTruss;
    }
    // A truss the design program holds a design of.
    CRTruss* pAddDesigned(const char* pszMark, int nRow, const std::string& strDesign)
    {
        // Both design files have to be on disk before the design state is read from them below;
        // the tests then find the truss in state 2.
        WriteHostFile(Host(std::string(pszMark) + ".zqi"), "[Dim]\r\nState=1\r\n[Load]\r\nCC=600\r\n");
        WriteHostFile(Host(std::string(pszMark) + ".ZQP"), strDesign);
        CRTruss* pTruss = pAdd(pszMark, nRow);
        pTruss->vReadDesignState(m_pDoc);
        return pTruss;
    }
    // The plan's pick buffer holds every truss on its line, as drawing fills it.
    void vRegister()
    {
        // Runs ahead of each input, so the same truss may be in the buffer several times.
        for (CRTruss* pTruss : m_aRows)
            m_pView->pointBuffer.vAddSegment(1, pTruss, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    }
    CRCommand* pCommand() const { return m_pMain->m_pCommand; }
    template <class T>
    T* pStart(UINT nID)
    {
        vRegister();
        vSend(nID);
        // Null when another command, or none, is active after the message, so the tests assert on
        // it.
        return dynamic_cast<T*>(pCommand());
    }
    // Enters the midpoint of a row. A row without a truss gives a point that hits nothing.
    void vPoint(int nRow)
    {
        vRegister();
        vEnter(2000, nRow * 1000.0);
    }
    // A press and a release of the selection step, as the step reports them.
    void vButton(const CGPoint& pt, bool bDown)
    {
        vRegister();
        CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
        auto* pSelStep = dynamic_cast<CRInpSel*>(pStep);
        // A failed assertion leaves only this helper, not the calling test, but it keeps the step
        // from being used when it is null or of another kind.
        ASSERT_NE(pSelStep, nullptr);
        // The press state and the point must be set before vDo, which takes the step's report from
        // them.
        pSelStep->bPressed = bDown ? 1 : 0;
        pSelStep->ptCur = pt;
        pCommand()->vDo();
    }
    void vClick(int nRow)
    {
        vButton(CGPoint(2000, nRow * 1000.0), true);
        vButton(CGPoint(2000, nRow * 1000.0), false);
    }
    // An enclosing window over every row.
    void vWindowAll()
    {
        // Drawn from left to right, it spans y from -500 to 9500 and so encloses rows 0 to 9
        // whole.
        vButton(CGPoint(-500, -500), true);
        vButton(CGPoint(4500, 9500), false);
    }
    void vSelect(CRTruss* pTruss)
    {
        CObArray aChanged;
        // Selects without a click, so the command's own filter has no say. The list of changed
        // objects is not needed here.
        m_pDoc->pGetSelection()->vSelectWithParents(pTruss, aChanged);
    }
    bool bSelected(CRTruss* pTruss) const { return iFindInArray(*m_pDoc->pGetSelection(), pTruss) >= 0; }
    CString strBarPrompt() const
    {
        CString str = pGetToolEntry()->strGetPromptText();
        // Leading blanks are dropped so that the tests can compare the bare text.
        str.TrimLeft();
        return str;
    }
    CString strMarkField() const { return pGetToolEntry()->GetMarkText(); }

    std::vector<CRTruss*> m_aRows;
};

TEST_F(CmdMarks, GroupingGivesTheSelectedTrussesTheMastersMarkAndNeverSelectsTheMaster)
{
    CRTruss* pMaster = pAdd("T1", 0);
    CRTruss* p2 = pAdd("T2", 1);
    CRTruss* p3 = pAdd("T3", 2);
    // Set on the master alone, so that finding 900 on a grouped truss proves it was taken over.
    pMaster->m_dLoadCC = 900.0;
    m_pDoc->pGetCommon()->vSetInt(100, 0);
    auto* pCmd = pStart<CRCmdCollect>(32850);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(strBarPrompt(), "Specify truss.");
    EXPECT_FALSE(pCmd->bInUse(32800));
    EXPECT_FALSE(pCmd->bInUse(32801));
    EXPECT_TRUE(pCmd->bInUse(32802));

    // Row 5 lies at y = 5000, while the trusses end at row 2.
    vPoint(5);
    EXPECT_EQ(pCmd->nStep, 1) << "a point off every truss picks no master";
    vPoint(0);
    ASSERT_EQ(pCmd->nStep, 2);
    EXPECT_EQ(pCmd->m_pMaster, pMaster);
    EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
    EXPECT_FALSE(pCmd->bAllowObject(pMaster));

    vWindowAll();
    EXPECT_TRUE(bSelected(p2) && bSelected(p3));
    EXPECT_FALSE(bSelected(pMaster)) << "a window leaves the master out";
    // The window has left the master out; the click tests the second way of selecting. Row 2 is
    // then clicked twice, off and on again, so that both trusses are selected when the command
    // executes.
    vClick(0);
    EXPECT_FALSE(bSelected(pMaster)) << "a click on the master does not select it";
    vClick(2);
    EXPECT_FALSE(bSelected(p3)) << "a click toggles";
    vClick(2);

    vSend(ID_COMMAND_EXECUTE);
    EXPECT_EQ(p2->m_strMark, "T1");
    EXPECT_EQ(p3->m_strMark, "T1");
    EXPECT_DOUBLE_EQ(p3->dGetLoadCC(), 900.0) << "without link matching the master's spacing is taken";
    // Executing forgets the master but keeps the command, which is back at its first step with an
    // empty selection.
    EXPECT_EQ(pCmd->m_pMaster, nullptr);
    EXPECT_EQ(pCommand(), pCmd);
    EXPECT_EQ(pCmd->nStep, 1) << "the command asks for the next master";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);

    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NE(dynamic_cast<CRCmdCollect*>(pCommand()), pCmd) << "Escape while asking for the master ends it";
}

TEST_F(CmdMarks, GroupingEscapeDropsTheMasterAndAnUndoReloadFindsItAgainByNumber)
{
    CRTruss* pMaster = pAdd("T1", 0);
    pAdd("T2", 1);
    // The number by which the command has to find its master again after the reload.
    pMaster->m_nUniqueId = 17;
    auto* pCmd = pStart<CRCmdCollect>(32850);
    ASSERT_NE(pCmd, nullptr);
    vPoint(0);
    ASSERT_EQ(pCmd->m_pMaster, pMaster);
    // Plays the reload by hand: the command is told that the document is being restored, its
    // pointer is cleared as if the old object were gone, and the second call has to look the
    // master up again. The truss itself stayed in the document, so the same pointer must come
    // back.
    pCmd->vOnDocRestored();
    pCmd->m_pMaster = nullptr;
    pCmd->vAfterDocRestored();
    EXPECT_EQ(pCmd->m_pMaster, pMaster);

    vClick(1);
    // One Escape drops the selection and the master together and returns to step 1; the command
    // itself goes on.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCmd->m_pMaster, nullptr);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(strBarPrompt(), "Specify truss.");
}

TEST_F(CmdMarks, UniqueMarkProposesTheFirstPickedTypeAndGivesTheMarkFieldsMark)
{
    CRTruss* p1 = pAdd("T1", 0, 0, 0);
    CRTruss* p2 = pAdd("T2", 1, 0, 0);
    CRTruss* pOther = pAdd("T3", 2, 0, 0);
    auto* pCmd = pStart<CRCmdUnique>(32851);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
    ASSERT_GT(pGetToolEntry()->nGetComboCount(), 0);
    EXPECT_TRUE(pCmd->bInUse(ID_COMMAND_ESCAPE));
    EXPECT_FALSE(pCmd->bInUse(32801));

    // A hip type chosen first is replaced by the type of the first truss picked.
    const int nHip = m_pDoc->pGetFormats()->nGetFlatIndex(0, 1);
    // Only sets the list's choice. The entry is found by its item data, which is the flat type
    // index.
    for (int i = 0; i < pGetToolEntry()->nGetComboCount(); ++i)
        if ((int)pGetToolEntry()->dwGetComboItemData(i) == nHip)
            pGetToolEntry()->vSetComboSel(i);
    vClick(0);
    // The first pick overrules the hip type set above and proposes the next mark of the picked
    // truss's own type.
    EXPECT_EQ(pCmd->nGetSelectedType(), p1->nGetTypeIndex());
    EXPECT_EQ(strMarkField(), m_pDoc->pGetFormats()->GetNextMark(p1->nGetTypeIndex()));
    vClick(1);
    ASSERT_TRUE(bSelected(p1) && bSelected(p2));

    // Typed after the picks, because a pick may write its own proposal into the field.
    pGetToolEntry()->vSetMarkText("X7");
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_EQ(p1->m_strMark, "X7");
    EXPECT_EQ(p2->m_strMark, "X7");
    EXPECT_EQ(pOther->m_strMark, "T3");
    EXPECT_EQ(pCmd->nStep, 1) << "the command stays for the next trusses";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_NE(strMarkField(), "X7") << "the next free mark is proposed";

    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NE(dynamic_cast<CRCmdUnique*>(pCommand()), pCmd) << "Escape without a selection ends it";
    // A count of -1, not 0, tells a list that is gone from one that is empty.
    EXPECT_EQ(pGetToolEntry()->nGetComboCount(), -1) << "the type list is gone";
}

// In floor mode the unique-mark command lists only the floor types, and a
// last-used type that is none of them gives way to the first joist type.
TEST_F(CmdMarks, AUniqueMarkInFloorModeOffersOnlyTheFloorTypes)
{
    CRFormats* pFormats = m_pDoc->pGetFormats();
    pAdd("J1", 0, 8, 0);
    // Floor mode is a setting of the document; it is put back to 0 at the end of the test.
    m_pDoc->pGetCommon()->vSetInt(245, 1);
    struct Case
    {
        const char* pszName;
        int nLastFamily, nLastVariant, nFamily, nVariant;
    } aCases[] = {
        {"a main truss last used", 0, 0, 8, 0},
        {"a floor type last used", 11, 0, 11, 0},
        {"a floor beam of loose timber last used", 5, 16, 5, 16},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Set before the command starts, since the starting choice depends on it. Type (0, 0) is
        // no floor type and gives way to (8, 0); (11, 0) and (5, 16) are in the floor list and
        // stay.
        pFormats->vSetLastType(static_cast<UINT>(-1), pFormats->nGetFlatIndex(c.nLastFamily, c.nLastVariant));
        auto* pCmd = pStart<CRCmdUnique>(32851);
        ASSERT_NE(pCmd, nullptr);
        ASSERT_GT(pGetToolEntry()->nGetComboCount(), 0);
        std::set<int> aFamilies;
        for (int i = 0; i < pGetToolEntry()->nGetComboCount(); ++i)
        {
            int f = -1, v = -1;
            pFormats->vGetTypePos((int)pGetToolEntry()->dwGetComboItemData(i), f, v);
            // Families 8, 10, 11 and 12 are allowed whole, family 5 only with variants 15 to 20.
            EXPECT_TRUE(f == 8 || f == 10 || f == 11 || f == 12 || (f == 5 && v >= 15 && v <= 20))
                << "type " << f << "," << v;
            aFamilies.insert(f);
        }
        // The loop above would also pass with a list of one type, so the presence of both groups
        // is checked apart.
        EXPECT_TRUE(aFamilies.count(8) == 1 && aFamilies.count(5) == 1) << "joists and floor timber";
        EXPECT_EQ(pCmd->nGetSelectedType(), pFormats->nGetFlatIndex(c.nFamily, c.nVariant));
        vSend(ID_COMMAND_ESCAPE);
    }
    m_pDoc->pGetCommon()->vSetInt(245, 0);
}

// A truss given a unique mark may take its design along: the copy is the
// design of the new mark, and the truss stays designed as the copy says.
TEST_F(CmdMarks, AUniqueMarkTakingADesignAlongStaysDesignedAsTheCopySays)
{
    CRTruss* pDesigned = pAddDesigned("T1", 0, "design of T1");
    // No files are written for this truss. It carries the mark T1 too and so shares the design
    // made for the first one.
    CRTruss* pLeft = pAdd("T1", 1);
    pLeft->vReadDesignState(m_pDoc);
    ASSERT_EQ(pDesigned->m_nDesignState, 2);
    pStart<CRCmdUnique>(32851);
    vClick(0);
    ASSERT_TRUE(bSelected(pDesigned));
    pGetToolEntry()->vSetMarkText("X7");
    // The answer has to be waiting before the command runs, because the question comes up while
    // the message is being handled.
    CKvTestDriver::AnswerMessageBox("Do you want to copy Truss's file to the new trussmark?", IDYES);
    vSend(ID_COMMAND_EXECUTE);
    ASSERT_EQ(pDesigned->m_strMark, "X7");
    ASSERT_TRUE(std::filesystem::exists(Host("X7.zqi"))) << "the design went along";
    // Both the truss's own state and the entry in the copied file must say designed; a copy that
    // reset either would fail here.
    EXPECT_EQ(pDesigned->m_nDesignState, 2);
    EXPECT_EQ(strGetProfileString("Dim", "State", "", pDesigned->GetDesignFileName(m_pDoc)), CString("1"));
    EXPECT_EQ(pLeft->m_nDesignState, 2) << "the truss left on T1 keeps its design";
    EXPECT_EQ(strGetProfileString("Dim", "State", "", pLeft->GetDesignFileName(m_pDoc)), CString("1"));
    vSend(ID_COMMAND_ESCAPE);
}

// Hip monos of one mark set back by different lengths share the design made
// for the smallest setback. When that truss leaves the mark, the trusses of
// the next setback carry the mark's design from now on and are designed
// again, under a variant number of their own; the others keep theirs.
TEST_F(CmdMarks, AUniqueMarkTakingTheSmallestHipSetbackRedesignsTheNextStep)
{
    m_pDoc->pGetCommon()->vSetInt(55, 1);
    // Setbacks 2000.5 and 2000 count as one step although they differ by 0.5. The largest variant
    // number on the mark is 3, so the two trusses of that step both get 4, and the truss at 3000
    // keeps 0.
    struct Row { double dSetback; int nVariant; } rows[] = {{1000, 0}, {2000.5, 0}, {2000, 3}, {3000, 0}};
    WriteHostFile(Host("H1.zqi"), "[Dim]\r\nState=1\r\n");
    WriteHostFile(Host("H1.ZQP"), "design of H1");
    std::vector<CRTruss*> aHips;
    for (const Row& row : rows)
    {
        CRTruss* pHip = pAdd("H1", int(aHips.size()), 0, 3);
        CRTrussAuxData* pAux = pHip->pGetAuxData();
        pAux->m_dHipSetback[0] = row.dSetback;
        pAux->m_bHipSetbackValid[0] = 1;
        pHip->m_nVariantNo = row.nVariant;
        // The design files are already written, so each hip reads the shared design as its own and
        // starts in state 2.
        pHip->vReadDesignState(m_pDoc);
        aHips.push_back(pHip);
    }
    ASSERT_EQ(aHips[1]->m_nDesignState, 2);
    pStart<CRCmdUnique>(32851);
    vClick(0);
    ASSERT_TRUE(bSelected(aHips[0]));
    pGetToolEntry()->vSetMarkText("X8");
    // The design is not taken along, so the files of H1 stay with the trusses left on that mark.
    CKvTestDriver::AnswerMessageBox("Do you want to copy Truss's file to the new trussmark?", IDNO);
    vSend(ID_COMMAND_EXECUTE);
    ASSERT_EQ(aHips[0]->m_strMark, "X8");
    for (int i : {1, 2})
    {
        EXPECT_EQ(aHips[i]->m_nVariantNo, 4) << "hip " << i << ": one above the mark's largest number";
        EXPECT_EQ(aHips[i]->m_nDesignState, 1) << "hip " << i << " carries the design of another setback";
    }
    EXPECT_EQ(aHips[3]->m_nVariantNo, 0);
    // The file was written with state 1, so a 0 can only come from the command.
    EXPECT_EQ(strGetProfileString("Dim", "State", "", aHips[1]->GetDesignFileName(m_pDoc)), CString("0"))
        << "the design program is told to design the mark again";
    vSend(ID_COMMAND_ESCAPE);
}

// A truss of the setback that left stays on the mark: the design still fits it.
TEST_F(CmdMarks, AUniqueMarkLeavingItsHipSetbackOnTheMarkRedesignsNothing)
{
    m_pDoc->pGetCommon()->vSetInt(55, 1);
    WriteHostFile(Host("H1.zqi"), "[Dim]\r\nState=1\r\n");
    WriteHostFile(Host("H1.ZQP"), "design of H1");
    std::vector<CRTruss*> aHips;
    // The first and third setbacks differ by 0.5 and count as the same. When the first truss
    // leaves, the third still stands for the smallest setback, so neither the variant numbers nor
    // the states change.
    for (double dSetback : {1000.0, 2000.0, 1000.5})
    {
        CRTruss* pHip = pAdd("H1", int(aHips.size()), 0, 3);
        pHip->pGetAuxData()->m_dHipSetback[0] = dSetback;
        pHip->pGetAuxData()->m_bHipSetbackValid[0] = 1;
        pHip->vReadDesignState(m_pDoc);
        aHips.push_back(pHip);
    }
    pStart<CRCmdUnique>(32851);
    vClick(0);
    pGetToolEntry()->vSetMarkText("X8");
    CKvTestDriver::AnswerMessageBox("Do you want to copy Truss's file to the new trussmark?", IDNO);
    vSend(ID_COMMAND_EXECUTE);
    ASSERT_EQ(aHips[0]->m_strMark, "X8");
    for (int i : {1, 2})
    {
        EXPECT_EQ(aHips[i]->m_nVariantNo, 0) << "hip " << i;
        EXPECT_EQ(aHips[i]->m_nDesignState, 2) << "hip " << i;
    }
    vSend(ID_COMMAND_ESCAPE);
}

// B1 gets N1 and A1 gets N2, which leaves N3 in the field. Picking B1 again through its second
// truss moves it behind A1 with N3. C1 then takes N4, and the step back removes it and offers N4
// again. N1 ends up on no truss.
TEST_F(CmdMarks, OrderingRenumbersInPickOrderAndAMarkPickedAgainMovesToTheEnd)
{
    CRTruss* pA = pAdd("A1", 0);
    CRTruss* pB = pAdd("B1", 1);
    CRTruss* pC = pAdd("C1", 2);
    CRTruss* pB2 = pAdd("B1", 3);
    auto* pCmd = pStart<CRCmdLittOrder>(33048);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(strBarPrompt(), "1) Specify start trussmark. 2) Specify trusses in sequence. 3) Press ENTER to execute.");
    EXPECT_FALSE(pCmd->bInUse(32801)) << "nothing to take back yet";

    pGetToolEntry()->vSetMarkText("N1");
    vPoint(1);
    vPoint(0);
    EXPECT_EQ(strMarkField(), "N3");
    EXPECT_TRUE(pCmd->bInUse(32801));
    vPoint(3);
    ASSERT_EQ(pCmd->m_aOrder.size(), 2u) << "B1 is in the list once";
    EXPECT_EQ(pCmd->m_aOrder[1].first, "B1");
    EXPECT_EQ(pCmd->m_aNewMarks[1], "N3") << "with the mark field's text of its second pick";
    vPoint(2);
    vSend(32801);
    EXPECT_EQ(strMarkField(), "N4") << "one step back returns the last new mark";
    // Only the pick of C1 was taken back; A1 and B1 are still listed.
    ASSERT_EQ(pCmd->m_aOrder.size(), 2u);

    vSend(ID_COMMAND_EXECUTE);
    EXPECT_EQ(pA->m_strMark, "N2");
    // Both trusses of the mark are renumbered, though each was picked only once.
    EXPECT_EQ(pB->m_strMark, "N3");
    EXPECT_EQ(pB2->m_strMark, "N3");
    EXPECT_EQ(pC->m_strMark, "C1");
    EXPECT_TRUE(pCmd->m_aOrder.empty());
}

// The picked mark is shown on every truss of the document that carries it,
// the list-only ones too.
TEST_F(CmdMarks, OrderingHighlightsEveryTrussOfThePickedMarkTheListOnlyOnesToo)
{
    struct CDrawnTruss : CRTruss
    {
        using CRTruss::CRTruss;
        // Counts the call and draws nothing, which is all the test needs to know.
        void vDraw(CDC*, CRDrawContext*, int, int) override { ++nDrawn; }
        int nDrawn = 0;
    };
    pAdd("A1", 0);
    auto* pListOnly = new CDrawnTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
    pListOnly->m_strMark = pListOnly->m_strDesignName = "A1";
    // In the list-only array and not in the plan's, so it cannot be picked itself; it is reached
    // through its mark alone.
    m_pDoc->pGetBasicTrussAr()->Add(pListOnly);
    auto* pCmd = pStart<CRCmdLittOrder>(33048);
    ASSERT_NE(pCmd, nullptr);
    pGetToolEntry()->vSetMarkText("N1");
    vPoint(0);
    ASSERT_EQ(pCmd->m_aOrder.size(), 1u);
    EXPECT_GT(pListOnly->nDrawn, 0) << "drawn with its new mark at the pick";
    // Taken out of the document before it is deleted, so that the array is not left with a pointer
    // to a dead object.
    m_pDoc->pGetBasicTrussAr()->RemoveAll();
    delete pListOnly;
}

// A new mark 200 wide and 20 high starts half its width back from the
// middle of the truss and half its height to the left, reading along the
// truss; a truss whose mark sits centred on it takes the mark below by its
// thickness instead.
TEST_F(CmdMarks, ANewMarkIsCentredOnTheTrussAndReadsAlongIt)
{
    // For a truss from 0 to 4000 the middle is 2000: half the width of 200 back gives 1900, half
    // the height of 20 to the left gives 10. Up y, left is towards negative x, hence (-10, 1900);
    // backwards both offsets turn round, hence (2100, -10). Only align 1 together with side 1
    // moves the mark below, to -45; align 1 with side 0 still gives 10.
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        short nAlign, nSide;
        double dAngle, x, y;
    } aCases[] = {
        {"along x", {0, 0}, {4000, 0}, 0, 0, 0.0, 1900.0, 10.0},
        {"up y", {0, 0}, {0, 4000}, 0, 0, 90.0, -10.0, 1900.0},
        {"back along x", {4000, 0}, {0, 0}, 0, 0, 180.0, 2100.0, -10.0},
        {"a mark centred on the truss", {0, 0}, {4000, 0}, 1, 1, 0.0, 1900.0, -45.0},
        {"in the middle, offset", {0, 0}, {4000, 0}, 1, 0, 0.0, 1900.0, 10.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss truss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
        truss.m_Pnt[0] = c.a;
        truss.m_Pnt[1] = c.b;
        truss.m_dWidth = 45.0;
        truss.m_nRefLine = 1;
        truss.m_nMarkAlign = c.nAlign;
        truss.m_nMarkSide = c.nSide;
        // Starts at a value none of the cases expects, so an angle that is never written shows up.
        double dAngle = -1.0;
        const CGPoint p = CRCmdLittOrder::GetNewMarkPnt(truss, 200.0, 20.0, dAngle);
        EXPECT_NEAR(dAngle, c.dAngle, 1e-9);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
    }
}

TEST_F(CmdMarks, OrderingRefusesNewMarksThatAreInUseAndChangesNothing)
{
    CRTruss* pA = pAdd("A1", 0);
    CRTruss* pC = pAdd("C1", 1);
    auto* pCmd = pStart<CRCmdLittOrder>(33048);
    ASSERT_NE(pCmd, nullptr);
    // C1 belongs to a truss that is not among the picked ones, so giving it to A1 would merge two
    // marks.
    pGetToolEntry()->vSetMarkText("C1");
    vPoint(0);
    CKvTestDriver::AnswerMessageBox(64542, IDOK);
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_EQ(pA->m_strMark, "A1");
    EXPECT_EQ(pC->m_strMark, "C1");
    EXPECT_TRUE(pCmd->m_aOrder.empty()) << "the lists are emptied all the same";
    // One refusal for the whole run, with both marks left as they were.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);

    vSend(ID_COMMAND_ESCAPE);
    // The refused run already emptied the list, so a single Escape is enough.
    EXPECT_NE(dynamic_cast<CRCmdLittOrder*>(pCommand()), pCmd) << "Escape with an empty list ends it";
}

TEST_F(CmdMarks, CopyingADesignFileAsksBeforeReplacingAndTakesOnlyOtherMarks)
{
    struct Case
    {
        const char* pszName;
        int nAnswer;
        std::string strExpected;
    };
    const Case aCases[] = {
        {"No keeps the target's design", IDNO, "design T2"},
        {"Yes replaces it", IDYES, "design T1"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case builds its trusses anew. The row list is cleared along with the document's
        // array, since vRegister would otherwise use the deleted trusses.
        m_aRows.clear();
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            delete m_pDoc->pGetTrussAr()->GetAt(i);
        m_pDoc->pGetTrussAr()->RemoveAll();
        CRTruss* pSource = pAddDesigned("T1", 0, "design T1");
        CRTruss* pSameMark = pAddDesigned("T1", 1, "design T1");
        CRTruss* pTarget = pAddDesigned("T2", 2, "design T2");
        // The source goes into the selection first; the command has to take that one as its master
        // and not the one added after it.
        vSelect(pSource);
        vSelect(pSameMark);
        auto* pCmd = pStart<CRCmdCopyZqp>(32865);
        ASSERT_NE(pCmd, nullptr);
        EXPECT_EQ(pCmd->m_pMaster, pSource);
        EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
        vClick(1);
        EXPECT_FALSE(bSelected(pSameMark)) << "a truss of the source's mark is no target";
        vClick(2);
        ASSERT_TRUE(bSelected(pTarget));

        // Starts as true, so the check below also fails if the dialog never opens; the empty text
        // works the same way.
        bool bAllEnabled = true;
        CString strText;
        // The script runs while the execute message is handled, within the lifetime of the locals
        // it captures by reference.
        CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [&](CKvDialogScript& s) {
            bAllEnabled = s.IsEnabled(CRMsgBox::IDC_ALL);
            strText = s.GetText(CRMsgBox::IDC_MESSAGE);
            s.Click(c.nAnswer);
        });
        // The source's centre distance differs from the target's.
        CKvTestDriver::AnswerMessageBox("The truss T2 has a different centre distance.", IDYES);
        vSend(ID_COMMAND_EXECUTE);
        EXPECT_FALSE(bAllEnabled) << "one target mark: All cannot be chosen";
        EXPECT_NE(strText.Find("This file already exists."), -1);
        // The contents tell the two cases apart: T2's file keeps its own text after No and holds
        // the source's text after Yes.
        EXPECT_EQ(ReadHostFile(Host("T2.ZQP")), c.strExpected);
        // The command ends whichever answer was given, unlike grouping and unique marks, which
        // wait for the next trusses.
        EXPECT_NE(dynamic_cast<CRCmdCopyZqp*>(pCommand()), pCmd) << "the copy ends the command";
    }
}

TEST_F(CmdMarks, CopyPlateWithOnlyTrussesOfTheSourcesMarkJustEnds)
{
    CRTruss* pSource = pAddDesigned("T1", 0, "design T1");
    pAddDesigned("T1", 1, "design T1");
    // Added without design files, so it is the truss to be turned down as a target.
    CRTruss* pUndesigned = pAdd("T5", 2);
    vSelect(pSource);
    auto* pCmd = pStart<CRCmdCopyPlate>(32992);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->m_pMaster, pSource);
    EXPECT_FALSE(pCmd->bAcceptTarget(pUndesigned)) << "plates need a designed target";
    // This truss has the source's mark, so no target is left. Executing must then end the command
    // without a question and leave the design file as it was.
    vClick(1);
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_NE(dynamic_cast<CRCmdCopyPlate*>(pCommand()), pCmd);
    EXPECT_EQ(ReadHostFile(Host("T1.ZQP")), "design T1");
}
} // namespace

namespace
{
// Copy plate and copy load combinations ask for the design program's window
// like every design command does and get none: while a window of the design
// program's class is open they still write the designs and send nothing.
TEST_F(CmdMarks, CopyCommandsWriteTheDesignsButSendNothingToARunningDesignProgram)
{
    CDesignProgramWindow zol;
    ASSERT_NE(zol.m_hWnd, nullptr);
    // Makes sure that a search by class name finds this window and no other one; without that, the
    // empty command list below would prove nothing.
    ASSERT_EQ(FindWindow("ZolWClass", nullptr), zol.m_hWnd);
    CRTruss* pSource = pAddDesigned("T1", 0, "design T1");
    pAddDesigned("T2", 1, "design T2");
    // Both commands are handled through the class they share, CRCmdCopyZqp.
    for (UINT nID : {32992u, 33273u})
    {
        SCOPED_TRACE(nID);
        // The record of received commands is shared by all windows of the class, so it is cleared
        // for each round.
        CDesignProgramWindow::Commands().clear();
        // Removed after the truss has read its design state, so that finding the file again proves
        // the command wrote it.
        std::filesystem::remove(Host("T2.zqi"));
        vSelect(pSource);
        auto* pCmd = pStart<CRCmdCopyZqp>(nID);
        ASSERT_NE(pCmd, nullptr);
        vClick(1);
        vSend(ID_COMMAND_EXECUTE);
        EXPECT_TRUE(CDesignProgramWindow::Commands().empty());
        EXPECT_TRUE(std::filesystem::exists(Host("T2.zqi"))) << "the target's design file is written";
    }
}

// A mark's count as the plan window shows it: the trusses on layers the
// window hides do not count (this window has no "Display all layers").
TEST_F(CmdMarks, AMarksCountInAWindowLeavesOutTheTrussesOnLayersItHides)
{
    CRLayers& layers = *m_pDoc->pGetLayers();
    const int nHidden = layers.nAddLayer("Upper storey", false);
    layers.vSetLayer(nHidden, "Upper storey", false, false);
    layers.vSetCurrentOnly(false);
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    ASSERT_NE(pFrame, nullptr);
    CRTruss* pLow = pAdd("T1", 1);
    CRTruss* pHigh = pAdd("T1", 2);
    pHigh->vSetLayer(nHidden);
    // The array only refers to trusses that are also in the document; it is emptied at the end of
    // the test before it goes out of scope.
    CRTrussAr aMark;
    aMark.Add(pLow);
    aMark.Add(pHigh);
    CRMarkQuantities quantities(aMark);
    // A quantity of 4 is shared out over the two trusses, one on a visible layer and one on a
    // hidden layer.
    quantities.vDistribute(4);
    struct Case
    {
        const char* pszName;
        bool bShownOnly;
        int nCurrent;
        int nCount;
    } cases[] = {
        {"the hidden layer's truss left out", true, 0, quantities.nGetAllocated(pLow)},
        {"the hidden layer is the window's current one", true, nHidden, 4},
        {"not asked for shown layers", false, 0, 4},
    };
    for (const Case& c : cases)
    {
        // The window's current layer is set before the count is asked for. Making the hidden layer
        // current brings its truss back into the count, which is then the full 4.
        pFrame->m_nCurLayer = c.nCurrent;
        EXPECT_EQ(quantities.nGetCountFor(pLow, false, c.bShownOnly), c.nCount) << c.pszName;
    }
    // The first case expects the low truss's share, not a fixed number. This check shows the share
    // is less than the whole, so that case really differs from the others.
    EXPECT_LT(quantities.nGetAllocated(pLow), 4) << "both trusses carry part of the mark";
    pFrame->m_nCurLayer = 0;
    aMark.RemoveAll();
}

} // namespace
