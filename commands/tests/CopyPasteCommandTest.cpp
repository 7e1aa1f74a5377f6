// Copy, cut and paste on a real plan view: the clipboard filled with copies
// and the reference point, cut taking the originals away, and paste placing
// independent copies at a new reference point with the mirror choice and
// the typed angle, or ending without a trace.
#include "app/KapAppHooks.h"
#include "commands/tests/CommandTestSupport.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RInputBar.h"
#include "app/ProjectFileHead.h"
#include "app/RUndoManager.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "commands/RCmdCopy.h"
#include "core/RClipboard.h"
#include "core/RSelAr.h"
#include "designlink/RSignIn.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "roof/tests/ClosedPlane.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/TrussType.h"
#include "view3d/tests/TexturePictures.h"
#include "views/R3DViewPort.h"
#include "views/RInputSteps.h"
#include "views/RModelViewPort.h"
#include "views/RViewPort.h"

namespace copypastecommandtest
{
constexpr UINT ID_COPY = 32776, ID_CUT = 32899, ID_PASTE = 32900;

class CopyPasteCommandTest : public CommandViewTest
{
protected:
    CRLine* pAddLine(const CGPoint& a, const CGPoint& b)
    {
        auto* pLine = new CRLine(a, b);
        pLine->vAdd(m_pDoc);
        return pLine;
    }
    std::vector<CRLine*> lines()
    {
        std::vector<CRLine*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    }
    void vSelect(std::initializer_list<CRObject*> aObjects)
    {
        CRSelAr* pSel = m_pDoc->pGetSelection();
        pSel->RemoveAll();
        for (CRObject* pObject : aObjects)
            pSel->Add(pObject);
    }
    // Copy or cut with the reference point.
    void vCopy(UINT nID, double x, double y)
    {
        vSend(nID);
        ASSERT_TRUE(bShows("Specify reference point"));
        vEnter(x, y);
    }
    // Paste through the mirror choice to the reference point and the angle.
    void vPaste(double x, double y, const char* pszAngle)
    {
        vSend(ID_PASTE);
        ASSERT_TRUE(bChoosingMirror());
        vSend(ID_COMMAND_EXECUTE);
        ASSERT_TRUE(bShows("Specify reference point"));
        vEnter(x, y);
        ASSERT_TRUE(bShows("Specify angle"));
        vExecuteTyped(pszAngle);
    }
    // Undo records still open: each paste or cut adds one, a dropped one goes.
    int nUndoSteps() { return m_pDoc->pGetUndoManager()->nGetRecordCount(); }
    // The input bar's prompt names the step.
    bool bShows(const char* pszPrompt)
    {
        CRToolEntry* pBar = pGetToolEntry();
        return strPrompt() == pszPrompt || (pBar != nullptr && CString(pBar->strGetPromptText()).Find(pszPrompt) >= 0);
    }
    // The "Mirror" choice is laid into the input bar.
    bool bChoosingMirror()
    {
        CRToolEntry* pBar = pGetToolEntry();
        return dynamic_cast<CRInpCombo*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr) != nullptr
               && pBar != nullptr && CString(pBar->strGetPromptText()).Find("Mirror") >= 0;
    }
    CRClipboard& board() { return m_pMain->m_Clipboard; }
    // A truss of the mark, copied in this project, pasted at x unmirrored.
    void vPasteOwnTruss(const char* pszMark, double x)
    {
        auto* pCopy = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pCopy->m_strMark = pCopy->m_strDesignName = pszMark;
        board().vDeleteAll();
        board().Add(pCopy);
        board().vStamp();
        board().m_strSourcePath = m_pDoc->GetPathName();
        board().m_nSourceDesignCode = short(m_pDoc->eDesignCode);
        vPaste(x, 0, "0");
    }
    static bool bLineIs(const CRLine* p, double x1, double y1, double x2, double y2)
    {
        return std::fabs(p->m_ptStart.x - x1) < 1e-6 && std::fabs(p->m_ptStart.y - y1) < 1e-6
               && std::fabs(p->m_ptEnd.x - x2) < 1e-6 && std::fabs(p->m_ptEnd.y - y2) < 1e-6;
    }
};

TEST_F(CopyPasteCommandTest, CopyFillsTheClipboardAndTwoPastesGiveTwoIndependentSets)
{
    CRLine* pA = pAddLine(CGPoint(0, 0), CGPoint(100, 0));
    CRLine* pB = pAddLine(CGPoint(0, 0), CGPoint(0, 50));
    vSelect({pA, pB});
    vCopy(ID_COPY, 10, 20);
    EXPECT_EQ(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdCopy)), true);
    ASSERT_EQ(board().GetSize(), 2);
    EXPECT_NE(board().GetAt(0), pA) << "the clipboard holds copies";
    EXPECT_DOUBLE_EQ(board().m_ptReference.x, 10.0);
    EXPECT_DOUBLE_EQ(board().m_ptReference.y, 20.0);
    long long t = 0;
    EXPECT_TRUE(board().bGetStamp(t));
    EXPECT_EQ(lines().size(), 2u);

    vPaste(1010, 520, "0");
    vPaste(-990, 20, "");
    const std::vector<CRLine*> a = lines();
    ASSERT_EQ(a.size(), 6u);
    int nFirst = 0, nSecond = 0;
    for (CRLine* p : a)
    {
        nFirst += bLineIs(p, 1000, 500, 1100, 500) || bLineIs(p, 1000, 500, 1000, 550);
        nSecond += bLineIs(p, -1000, 0, -900, 0) || bLineIs(p, -1000, 0, -1000, 50);
    }
    EXPECT_EQ(nFirst, 2) << "moved by the reference points, unrotated at angle 0";
    EXPECT_EQ(nSecond, 2) << "an empty angle takes the default 0";
    EXPECT_TRUE(bLineIs(pA, 0, 0, 100, 0)) << "the originals stay";
    EXPECT_EQ(board().GetSize(), 2) << "the clipboard keeps its copies for the next paste";
}

// Asking for the reference point starts the copy: the object information
// of what the pointer rested on goes until the frame is idle again.
TEST_F(CopyPasteCommandTest, CopyEmptiesTheObjectInformationAsItAsksForTheReferencePoint)
{
    CRLine* pA = pAddLine(CGPoint(0, 0), CGPoint(100, 0));
    vSelect({pA});
    m_pMain->m_bIdle = 1;
    vSend(ID_COPY);
    ASSERT_TRUE(bShows("Specify reference point"));
    EXPECT_EQ(m_pMain->m_bIdle, 0);
    vEnter(10, 20);
}

// Viewports of one kind are pasted square to the sheet: no mirror choice,
// no angle, placed at the reference point at once. With anything else among
// them the paste asks as for other objects.
TEST_F(CopyPasteCommandTest, ViewportsOfOneKindArePastedAtTheReferencePointWithoutMirrorOrAngle)
{
    const struct
    {
        const char* pszName;
        bool b3D;
        bool bWithLine;
    } aCases[] = {
        {"model viewport", false, false},
        {"3D viewport", true, false},
        {"a viewport and a line", false, true},
    };
    // A 3D viewport draws its picture with the project's textures.
    vGiveFixedPicturesOnly(*m_pDoc, "C:\\tex", DrivePath("c/tex"));
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRViewPort* pPort = c.b3D ? static_cast<CRViewPort*>(new CR3DViewPort(CGRect(0, 1000, 2000, 0), &m_pView->showMode))
                                  : new CRModelViewPort(CGRect(0, 1000, 2000, 0), CGRect(0, 5000, 10000, 0),
                                                        &m_pView->showMode, 1);
        pPort->vAdd(m_pDoc);
        if (c.bWithLine)
            vSelect({pPort, pAddLine(CGPoint(0, 0), CGPoint(100, 0))});
        else
            vSelect({pPort});
        vCopy(ID_COPY, 0, 0);
        const INT_PTR nPorts = m_pDoc->pGetViewPortAr()->GetSize();
        vSend(ID_PASTE);
        if (c.bWithLine)
        {
            EXPECT_TRUE(bChoosingMirror());
            vSend(ID_COMMAND_ESCAPE);
            EXPECT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), nPorts);
            continue;
        }
        EXPECT_FALSE(bChoosingMirror());
        ASSERT_TRUE(bShows("Specify reference point"));
        vEnter(5000, 3000);
        EXPECT_FALSE(bShows("Specify angle"));
        EXPECT_FALSE(m_pMain->m_pCommand != nullptr && m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdPaste)))
            << "the paste ends with the point";
        ASSERT_EQ(m_pDoc->pGetViewPortAr()->GetSize(), nPorts + 1);
        auto* pPasted = static_cast<CRViewPort*>(m_pDoc->pGetViewPortAr()->GetAt(nPorts));
        EXPECT_EQ(pPasted->IsKindOf(RUNTIME_CLASS(CR3DViewPort)), c.b3D);
        const CGRect& rc = pPasted->rcGetFrame();
        EXPECT_DOUBLE_EQ(rc.left, 5000.0);
        EXPECT_DOUBLE_EQ(rc.top, 4000.0);
        EXPECT_DOUBLE_EQ(rc.right, 7000.0);
        EXPECT_DOUBLE_EQ(rc.bottom, 3000.0);
        EXPECT_DOUBLE_EQ(pPort->rcGetFrame().left, 0.0) << "the original stays";
    }
}

TEST_F(CopyPasteCommandTest, TheTypedAngleTurnsTheCopiesAboutTheReferencePoint)
{
    vSelect({pAddLine(CGPoint(0, 0), CGPoint(100, 0))});
    vCopy(ID_COPY, 0, 0);
    vPaste(1000, 500, "90");
    const std::vector<CRLine*> a = lines();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(bLineIs(a[1], 1000, 500, 1000, 600) || bLineIs(a[0], 1000, 500, 1000, 600));
}

TEST_F(CopyPasteCommandTest, MirrorYesThenNoMirrorsTwiceAndYesAloneFlipsAboutTheReference)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> aChoices;
        double dEndX;
    };
    const Case aCases[] = {
        {"yes", {1}, 900},
        {"yes then no", {1, 0}, 1100},
        {"no change", {0}, 1100},
    };
    vSelect({pAddLine(CGPoint(0, 0), CGPoint(100, 0))});
    vCopy(ID_COPY, 0, 0);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const size_t nBefore = lines().size();
        vSend(ID_PASTE);
        CRToolEntry* pBar = pGetToolEntry();
        ASSERT_NE(pBar, nullptr);
        for (int n : c.aChoices)
        {
            pBar->vSetComboSel(n);
            m_pMain->m_pCommand->vOnInputSelChange();
        }
        vSend(ID_COMMAND_EXECUTE);
        vEnter(1000, 0);
        vExecuteTyped("0");
        const std::vector<CRLine*> a = lines();
        ASSERT_EQ(a.size(), nBefore + 1);
        const CRLine* pNew = a.back();
        EXPECT_NEAR(pNew->m_ptStart.x, 1000, 1e-6);
        EXPECT_NEAR(pNew->m_ptEnd.x, c.dEndX, 1e-6);
        EXPECT_NEAR(pNew->m_ptEnd.y, 0, 1e-6);
    }
}

// A basic truss has no place in the plan: Copy asks no reference point, and
// Paste adds an independent copy to the list at once, with its undo step.
TEST_F(CopyPasteCommandTest, OneBasicTrussIsCopiedWithoutAReferencePointAndPastedAtOnce)
{
    auto* pBasic = new CRBasicTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pBasic->vSetMark("B1");
    pBasic->vAdd(m_pDoc);
    vSelect({pBasic});
    vSend(ID_COPY);
    EXPECT_FALSE(bShows("Specify reference point"));
    ASSERT_EQ(board().GetSize(), 1);
    EXPECT_NE(board().GetAt(0), pBasic);
    EXPECT_TRUE(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdCopy)));

    for (int nPaste = 1; nPaste <= 2; ++nPaste)
    {
        SCOPED_TRACE(nPaste);
        const int nSteps = nUndoSteps();
        vSend(ID_PASTE);
        AfxPumpPendingMessages();
        EXPECT_FALSE(bChoosingMirror()) << "no placement";
        EXPECT_TRUE(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdPaste)));
        ASSERT_EQ(m_pDoc->pGetBasicTrussAr()->GetSize(), 1 + nPaste);
        auto* pPasted = dynamic_cast<CRBasicTruss*>(m_pDoc->pGetBasicTrussAr()->GetAt(nPaste));
        ASSERT_NE(pPasted, nullptr);
        EXPECT_NE(pPasted, pBasic);
        EXPECT_NE(pPasted, board().GetAt(0)) << "the clipboard keeps its own copy";
        EXPECT_EQ(nUndoSteps(), nSteps + 1) << "the stored paste keeps its step";
    }
}

// A paste from another project that refused nothing makes the clipboard
// this project's: the next paste of it is one within the project.
TEST_F(CopyPasteCommandTest, APasteFromAnotherProjectThatRefusedNothingMakesTheNextOneLocal)
{
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    vSelect({pAddLine(CGPoint(0, 0), CGPoint(100, 0))});
    vCopy(ID_COPY, 0, 0);
    board().m_strSourcePath = "C:\\Jobs\\Other\\other.kap";
    vPaste(1000, 0, "0");
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(board().m_strSourcePath, m_pDoc->GetPathName());
}

TEST_F(CopyPasteCommandTest, CutTakesTheOriginalsAwayWithAnUndoStepAndPasteBringsThemBack)
{
    CRLine* pA = pAddLine(CGPoint(0, 0), CGPoint(100, 0));
    pAddLine(CGPoint(500, 500), CGPoint(600, 500));
    vSelect({pA});
    const int nSteps = nUndoSteps();
    vCopy(ID_CUT, 0, 0);
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_TRUE(bLineIs(lines()[0], 500, 500, 600, 500));
    ASSERT_EQ(board().GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    vPaste(0, 0, "0");
    ASSERT_EQ(lines().size(), 2u);
}

TEST_F(CopyPasteCommandTest, EscapeWhileChoosingTheMirrorEndsThePasteWithoutATrace)
{
    vSelect({pAddLine(CGPoint(0, 0), CGPoint(100, 0))});
    vCopy(ID_COPY, 0, 0);
    const int nSteps = nUndoSteps();
    vSend(ID_PASTE);
    EXPECT_EQ(nUndoSteps(), nSteps + 1) << "the paste records its undo step first";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(nUndoSteps(), nSteps) << "a paste that stored nothing drops its step";

    // Escape at the angle goes back to the mirror choice with the copies.
    vSend(ID_PASTE);
    vSend(ID_COMMAND_EXECUTE);
    vEnter(1000, 0);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_TRUE(bChoosingMirror());
    vSend(ID_COMMAND_EXECUTE);
    vEnter(2000, 0);
    vExecuteTyped("0");
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_TRUE(bLineIs(lines()[1], 2000, 0, 2100, 0) || bLineIs(lines()[0], 2000, 0, 2100, 0));
}

TEST_F(CopyPasteCommandTest, TrussesOfAnotherDesignCodeAreRefusedWithTheMessage)
{
    board().vDeleteAll();
    board().Add(new CRTruss);
    board().vStamp();
    board().m_strSourcePath = "C:\\Jobs\\Other\\other.kap";
    board().m_nSourceDesignCode = short(m_pDoc->eDesignCode + 1);
    CKvTestDriver::AnswerMessageBox(61908u, IDOK);
    const int nSteps = nUndoSteps();
    vSend(ID_PASTE);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(nUndoSteps(), nSteps) << "nothing pasted leaves no step";
    EXPECT_EQ(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdPaste)), true);
}

TEST_F(CopyPasteCommandTest, CancelAtTheKeepMarksQuestionEndsThePasteWithoutAStep)
{
    board().vDeleteAll();
    auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pTruss->m_strMark = pTruss->m_strDesignName = "X9";
    board().Add(pTruss);
    board().vStamp();
    board().m_strSourcePath = "C:\\Jobs\\Other\\other.kap";
    board().m_nSourceDesignCode = short(m_pDoc->eDesignCode);
    const INT_PTR nTrusses = m_pDoc->pGetTrussAr()->GetSize();
    const int nSteps = nUndoSteps();
    CKvTestDriver::AnswerMessageBox(65237u, IDCANCEL);
    vSend(ID_PASTE);
    AfxPumpPendingMessages();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(nUndoSteps(), nSteps) << "the paste's step is dropped";
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), nTrusses);
    EXPECT_FALSE(bChoosingMirror());
    EXPECT_TRUE(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdPaste)));
    EXPECT_EQ(board().m_strSourcePath, CString("C:\\Jobs\\Other\\other.kap")) << "the next paste is still from the other project";
}

TEST_F(CopyPasteCommandTest, TrussesFromAnotherProjectAreHandedOnSelectedWhileSignaturesAreInUse)
{
    // With digital signatures in use the pasted trusses become the
    // selection that goes to the truss design program; without, the paste
    // leaves the selection alone.
    vCreateSignRecords();
    for (int nActive : {1, 0})
    {
        SCOPED_TRACE(nActive);
        pGetSignSettings()->m_nActive = nActive;
        board().vDeleteAll();
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->m_strMark = pTruss->m_strDesignName = nActive != 0 ? "X1" : "X2";
        board().Add(pTruss);
        board().vStamp();
        board().m_strSourcePath = "C:\\Jobs\\Other\\other.kap";
        board().m_nSourceDesignCode = short(m_pDoc->eDesignCode);
        CRLine* pKept = pAddLine(CGPoint(0, 0), CGPoint(10, 0));
        vSelect({pKept});
        CKvTestDriver::AnswerMessageBox(65237u, IDYES);
        vSend(ID_PASTE);
        ASSERT_TRUE(bChoosingMirror());
        vSend(ID_COMMAND_EXECUTE);
        vEnter(1000, 0);
        ASSERT_TRUE(bShows("Specify angle"));
        // The angle puts the trusses down; what the paste hands on is looked
        // at before the command's end, which the frame takes later, runs.
        CRInput::vSetInputText("0");
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
        CRInput::vSetInputText("");
        CRTruss* pPasted = nullptr;
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            if (m_pDoc->pGetTrussAr()->pGetTruss(i)->m_strMark == pTruss->m_strMark)
                pPasted = m_pDoc->pGetTrussAr()->pGetTruss(i);
        ASSERT_NE(pPasted, nullptr) << "pasted";
        CRSelAr* pSelection = m_pDoc->pGetSelection();
        if (nActive != 0)
        {
            ASSERT_EQ(pSelection->GetSize(), 1);
            EXPECT_EQ(pSelection->GetAt(0), pPasted);
        }
        else
            EXPECT_LT(iFindInArray(*pSelection, pPasted), 0);
        AfxPumpPendingMessages();
    }
    pGetSignSettings()->m_nActive = 0;
}

TEST_F(CopyPasteCommandTest, APastedDesignWhoseVariantFileIsMissingIsReadFromItsOwnFileAgain)
{
    // Hoist design mode, and a lift time case that gives the design T1 its
    // variants T1_0 and T1_1; only the first of them is on disc.
    const bool bFlagBefore = CRAppFlags::pInstance()->bGet(22);
    CRAppFlags::pInstance()->vSet(22, true);
    m_pDoc->vSetTrussListFlag(true);
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    auto* pOriginal = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pOriginal->m_strMark = pOriginal->m_strDesignName = "T1";
    m_pDoc->pGetTrussAr()->Add(pOriginal);
    auto* pCase = new CRTimeCase;
    pCase->m_aLoaded.Add(pOriginal);
    m_pDoc->pGetTimeCaseAr()->Add(pCase);
    const CString strOwn = m_pDoc->strGetZqiPath("T1");
    bWriteProfileInt("Link", "Base2019Active", 1, strOwn);
    bWriteProfileInt("Dim", "State", 1, m_pDoc->strGetZqiPath("T1_0"));

    vPasteOwnTruss("T1", 1000);
    EXPECT_EQ(iGetProfileInt("Link", "Base2019Active", -1, strOwn), 0)
        << "its results come from its own file, not from a variant file that is not there";

    // The document owns its time cases; the paste's model update has built them anew.
    m_pDoc->vSetTrussListFlag(false);
    CRAppFlags::pInstance()->vSet(22, bFlagBefore);
}

TEST_F(CopyPasteCommandTest, DimensionLinesThatLostTheirPointsAreDroppedFromTheList)
{
    // The dimension-line check is the drawing objects' own, linked at start-up.
    vInstallProgramHooks();
    CObArray aObjects;
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(1, 1));
    aObjects.Add(new CRMLine);
    aObjects.Add(pLine);
    vPruneMLines(aObjects);
    ASSERT_EQ(aObjects.GetSize(), 1);
    EXPECT_EQ(aObjects[0], pLine);
    delete pLine;
}

// A pasted dimension line stays where the paste put it once drawn again,
// whether the objects it measures came along or the originals stay.
TEST_F(CopyPasteCommandTest, APastedDimensionLineStaysWhereItWasPasted)
{
    vInstallProgramHooks();
    const struct
    {
        const char* pszName;
        bool bWithOther, bWithMeasured;
    } aCases[] = {
        {"with the objects it measures", false, true},
        {"with the objects it measures and another", true, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetSelection()->RemoveAll();
        CRLine* aMeasured[2] = {pAddLine(CGPoint(0, 0), CGPoint(1, -500)), pAddLine(CGPoint(2000, 0), CGPoint(2001, -500))};
        auto* pLine = new CRMLine;
        for (CRLine* p : aMeasured)
            pLine->vAddMPoint(new CRMPointEnd(new CRIDLine(1, p)));
        pLine->m_nDirection = MLINE_HORIZONTAL;
        pLine->vSetPnts(CGPoint(1000, 300));
        pLine->vAdd(m_pDoc);
        CRLine* pOther = pAddLine(CGPoint(5000, 0), CGPoint(6000, 0));
        CRSelAr* pSel = m_pDoc->pGetSelection();
        pSel->Add(pLine);
        if (c.bWithOther)
            pSel->Add(pOther);
        if (c.bWithMeasured)
            for (CRLine* p : aMeasured)
                pSel->Add(p);
        vCopy(ID_COPY, 0, 0);
        CRObAr* pLines = m_pDoc->pGetMLineAr();
        const INT_PTR nBefore = pLines->GetSize();
        vPaste(0, 500, "0");
        ASSERT_EQ(pLines->GetSize(), nBefore + 1);
        auto* pPasted = dynamic_cast<CRMLine*>(pLines->GetAt(nBefore));
        ASSERT_NE(pPasted, nullptr);
        // Where the line is drawn: its drawing first goes back to its
        // distance from its measure point.
        CRExtent extent;
        pPasted->vUpdateExtents(extent);
        CGPoint pt;
        pPasted->GetCentrePnt(pt);
        EXPECT_NEAR(pt.y, 800.0, 1e-6);
        pLine->vUpdateExtents(extent);
        pLine->GetCentrePnt(pt);
        EXPECT_NEAR(pt.y, 300.0, 1e-6) << "the original stays";
    }
}
// A pasted design whose design program kept an alternative needs the
// program's result data beside the project; without it the truss goes back
// to design.
TEST_F(CopyPasteCommandTest, APastedDesignWithoutItsResultDataGoesBackToDesign)
{
    struct Case
    {
        const char* pszName;
        bool bResultData;
        const char* pszState;
    };
    const Case aCases[] = {
        {"the result data is there", true, "1"},
        {"the result data is missing", false, "0"},
    };
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("d/jobs/house/tmp"));
    // The copy's original stays in the project, with the design they share.
    auto* pOriginal = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pOriginal->m_strMark = pOriginal->m_strDesignName = "T1";
    m_pDoc->pGetTrussAr()->Add(pOriginal);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const CString strFile = m_pDoc->strGetZqiPath("T1");
        bWriteProfileInt("Dim", "State", 1, strFile);
        bWriteProfileInt("Dim", "Alt", 1, strFile);
        std::filesystem::remove(DrivePath("d/jobs/house/tmp/T1.dat"));
        if (c.bResultData)
            WriteHostFile(DrivePath("d/jobs/house/tmp/T1.dat"), "data");
        vPasteOwnTruss("T1", 1000);
        EXPECT_EQ(strGetProfileString("Dim", "State", "", strFile), CString(c.pszState));
    }
}
// What the clipboard holds, in its order: each copy's kind and what tells it
// apart, a plane's copy with its surfaces and whether they and its limit
// area belong to the copy itself.
std::string strDescribe(const CObArray& aCopies)
{
    std::string str;
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
    {
        CObject* pCopy = aCopies.GetAt(i);
        if (auto* pLine = dynamic_cast<CRLine*>(pCopy))
            str += "line " + std::to_string(int(pLine->m_ptStart.x)) + "," + std::to_string(int(pLine->m_ptStart.y));
        else if (auto* pTruss = dynamic_cast<CRTruss*>(pCopy))
            str += "truss " + std::string((LPCTSTR)pTruss->m_strMark);
        else if (auto* pPlane = dynamic_cast<CRRoofPlane*>(pCopy))
        {
            str += "plane at " + std::to_string(int(pPlane->m_LimitArea.pGetLine(0)->m_Pnt1.x)) + " with";
            for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
                str += " " + std::to_string(int(pPlane->pGetSurface(k)->m_dPlaneAngle)) +
                       (pPlane->pGetSurface(k)->m_pMyParent == pPlane ? "" : " (NOT ITS OWN)");
            if (pPlane->m_LimitArea.m_pMyParent != pPlane)
                str += " (AREA NOT ITS OWN)";
        }
        else
            str += pCopy != nullptr ? pCopy->GetRuntimeClass()->m_lpszClassName : "null";
        str += "\n";
    }
    return str;
}

// A copy takes each selected object once, and nothing already copied as a
// part of another (a plane's surfaces and limit lines, an object selected
// twice), as a look at everything copied before it finds.
TEST_F(CopyPasteCommandTest, ACopyTakesWhatALookAtEverythingCopiedBeforeLeavesToCopy)
{
    std::vector<CRObject*> aObjects;
    for (int i = 0; i < 40; ++i)
        aObjects.push_back(pAddLine(CGPoint(100 * i, 0), CGPoint(100 * i, 50)));
    for (int i = 0; i < 40; ++i)
    {
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->m_strMark.Format("T%d", i % 5);
        pTruss->m_strDesignName = pTruss->m_strMark;
        pTruss->m_Pnt[0] = CGPoint(600.0 * i, 1000.0);
        pTruss->m_Pnt[1] = CGPoint(600.0 * i, 7000.0);
        pTruss->vAdd(m_pDoc);
        aObjects.push_back(pTruss);
    }
    // Two planes of two surfaces each: each copied as a whole through any
    // of its parts.
    std::vector<CRRoofPlane*> aPlanes;
    for (int i = 0; i < 2; ++i)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{50000.0 * (i + 1), 0}, {50000.0 * (i + 1) + 10000, 0},
                                                        {50000.0 * (i + 1) + 10000, 6000}, {50000.0 * (i + 1), 6000}},
                                              0);
        for (double dPitch : {30.0, 45.0})
        {
            auto* pSurface = new CRRoofSurface(pPlane, m_pDoc);
            pPlane->vTakeSurface(pSurface);
            pSurface->vSetAngle(dPitch);
        }
        aPlanes.push_back(pPlane);
    }
    const auto partsOf = [&](int i) {
        CRRoofPlane* p = aPlanes[i];
        return std::vector<CRObject*> {p->pGetSurface(1), p, p->pGetSurface(0), p->m_LimitArea.pGetLine(2)};
    };
    struct Case
    {
        const char* pszName;
        std::function<std::vector<CRObject*>()> fSelection;
    };
    const int n = int(aObjects.size());
    const Case aCases[] = {
        {"the first", [&] { return std::vector<CRObject*> {aObjects[0]}; }},
        {"the last", [&] { return std::vector<CRObject*> {aObjects[n - 1]}; }},
        {"every other",
         [&] {
             std::vector<CRObject*> a;
             for (int i = 0; i < n; i += 2)
                 a.push_back(aObjects[i]);
             return a;
         }},
        {"all, backwards", [&] { return std::vector<CRObject*>(aObjects.rbegin(), aObjects.rend()); }},
        {"all twice",
         [&] {
             std::vector<CRObject*> a = aObjects;
             a.insert(a.end(), aObjects.begin(), aObjects.end());
             return a;
         }},
        {"a plane through its surface, then its parts", [&] { return partsOf(0); }},
        {"a limit line first, then the plane's surfaces",
         [&] {
             return std::vector<CRObject*> {aPlanes[1]->m_LimitArea.pGetLine(0), aPlanes[1]->pGetSurface(0),
                                            aPlanes[1]->pGetSurface(1)};
         }},
        {"both planes among everything",
         [&] {
             std::vector<CRObject*> a = partsOf(1);
             for (int i = 0; i < n; ++i)
             {
                 a.push_back(aObjects[i]);
                 if (i == n / 2)
                     for (CRObject* p : partsOf(0))
                         a.push_back(p);
             }
             a.push_back(aPlanes[1]);
             return a;
         }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::vector<CRObject*> aSelected = c.fSelection();
        // The plain road: everything copied before is looked at for each.
        CRObAr aOld, aNew, aExpected;
        for (CRObject* pObject : aSelected)
        {
            if (iFindInArray(aOld, pObject) >= 0)
                continue;
            CRObject* pCopy = pObject->pDuplicate(*m_pDoc, aOld, aNew);
            if (pCopy == nullptr)
                continue;
            aOld.Add(pObject);
            aNew.Add(pCopy);
            aExpected.Add(pCopy);
        }
        for (INT_PTR i = 0; i < aExpected.GetSize(); ++i)
            static_cast<CRObject*>(aExpected.GetAt(i))->vUpdateRefs(aOld, aNew);
        const std::string strExpected = strDescribe(aExpected);
        for (INT_PTR i = 0; i < aExpected.GetSize(); ++i)
            delete aExpected.GetAt(i);

        auto* pSelection = new CRSelAr;
        for (CRObject* pObject : aSelected)
            pSelection->Add(pObject);
        CRCmdCopy copy(ID_COPY, pSelection);
        copy.vCopyToClipboard();
        EXPECT_EQ(strDescribe(board()), strExpected);
    }
}

// The trusses a copy or a paste makes read the design states of their marks'
// files as each copy's own read finds them: the trusses of a mark with a
// file and without one, in turns, whose sources still hold what they read
// before the files came; and a paste after another program wrote a file
// sees that file.
TEST_F(CopyPasteCommandTest, CopiesAndPastesHoldTheDesignStatesTheirOwnReadsFind)
{
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    const std::filesystem::path folder = DrivePath("d/jobs/house");
    std::filesystem::create_directories(folder);
    std::vector<CRObject*> aTrusses;
    for (int i = 0; i < 24; ++i)
    {
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetMark(CString("T") + char('0' + (i * 7) % 4));
        pTruss->m_Pnt[0] = CGPoint(600.0 * i, 1000.0);
        pTruss->m_Pnt[1] = CGPoint(600.0 * i, 7000.0);
        pTruss->vAdd(m_pDoc);
        aTrusses.push_back(pTruss);
    }
    WriteHostFile(folder / "T0.zqi", "[Dim]\r\nState=2\r\n");
    WriteHostFile(folder / "T2.zqi", "[Dim]\r\nState=1\r\n");
    WriteHostFile(folder / "T3.zqi", "[General]\r\nDepth=200\r\n");
    const auto strStateOf = [](const CRTruss& t) {
        return std::string((LPCTSTR)t.m_strMark) + " " + std::to_string(t.m_nDesignState) +
               (t.m_DeadLoad.m_bOwnValues ? "d" : "") + (t.m_LiveLoad.m_bOwnValues ? "l" : "") +
               (t.m_Bracing.m_bOwnValues ? "b" : "") + (t.m_Dimensions.m_bOwnValues ? "m" : "") + "\n";
    };
    // What each truss holds, and then what its own read finds.
    const auto vCompare = [&](const CObArray& aCopies) {
        std::string strHeld, strAlone;
        for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aCopies.GetAt(i)))
            {
                strHeld += strStateOf(*pTruss);
                const short nState = pTruss->m_nDesignState;
                pTruss->vReadDesignState(m_pDoc);
                // The state number is the source's, which the copy takes over.
                pTruss->m_nDesignState = nState;
                strAlone += strStateOf(*pTruss);
            }
        EXPECT_EQ(strHeld, strAlone);
    };
    vSelect({});
    for (CRObject* p : aTrusses)
        m_pDoc->pGetSelection()->Add(p);
    auto* pSelection = new CRSelAr;
    for (CRObject* p : aTrusses)
        pSelection->Add(p);
    CRCmdCopy copy(ID_COPY, pSelection);
    copy.vCopyToClipboard();
    ASSERT_EQ(board().GetSize(), 24);
    EXPECT_EQ(strStateOf(*static_cast<CRTruss*>(board().GetAt(0))), "T0 0\n") << "its file speaks for it";
    vCompare(board());

    WriteHostFile(folder / "T1.zqi", "[Dim]\r\nState=0\r\n");
    const INT_PTR nBefore = m_pDoc->pGetTrussAr()->GetSize();
    vPaste(0, 20000, "0");
    CObArray aPasted;
    for (INT_PTR i = nBefore; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
        aPasted.Add(m_pDoc->pGetTrussAr()->GetAt(i));
    ASSERT_EQ(aPasted.GetSize(), 24);
    EXPECT_EQ(strStateOf(*static_cast<CRTruss*>(aPasted.GetAt(3))), "T1 1\n") << "the file written since speaks for it";
    vCompare(aPasted);
}

// A cut of a house's trusses, undone or pasted back where it was, leaves each
// truss with the records it had (a mark's trusses share its values): trusses of marks with sizes and loads of
// their own, of marks with the project's, with one record of its own and
// without a mark.
TEST_F(CopyPasteCommandTest, ACutUndoneOrPastedBackLeavesEveryTrussItsRecords)
{
    for (int i = 0; i < 16; ++i)
    {
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        if (i % 4 != 3)
            pTruss->vSetMark(CString("M") + char('0' + i % 4));
        if (i % 4 == 0)
        {
            pTruss->m_Dimensions.vSetDim(2, 170);
            pTruss->m_Dimensions.vSetGrade(2, "C24");
            pTruss->m_DeadLoad.vSetLoad(1, 400.0);
            pTruss->m_Bracing.vSetItemDouble(1, 2.5);
        }
        if (i % 4 == 2)
            pTruss->m_LiveLoad.vSetLoad(1, 2.0);
        pTruss->m_Pnt[0] = CGPoint(600.0 * i, 1000.0);
        pTruss->m_Pnt[1] = CGPoint(600.0 * i, 7000.0);
        pTruss->vAdd(m_pDoc);
    }
    // In the newest format, whatever format the undo's reload left.
    const auto strModel = [&] {
        const short nWas = m_pDoc->m_nFormatVersion;
        m_pDoc->m_nFormatVersion = CRProjectFileHead::nCurrentFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = m_pDoc;
            CRTrussAr& list = *m_pDoc->pGetTrussAr();
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
            {
                CRTruss& t = *list.pGetTruss(i);
                ar << t.m_strMark << t.m_DeadLoad.m_bOwnValues << t.m_Dimensions.m_bOwnValues;
                t.m_DeadLoad.Serialize(ar);
                t.m_LiveLoad.Serialize(ar);
                t.m_Bracing.Serialize(ar);
                t.m_Dimensions.Serialize(ar);
            }
        }
        m_pDoc->m_nFormatVersion = nWas;
        std::string str(size_t(file.GetLength()), '\0');
        file.SeekToBegin();
        file.Read(str.data(), UINT(str.size()));
        return str;
    };
    // The trusses without sizes of their own hold the project's, which
    // their neighbours' changes leave alone.
    ASSERT_NE(m_pDoc->pGetDimensions()->nGetDim(2), 170);
    ASSERT_NE(m_pDoc->pGetDeadLoad()->dGetLoad(1), 400.0);
    for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
    {
        const CRTruss& t = *m_pDoc->pGetTrussAr()->pGetTruss(i);
        EXPECT_EQ(t.m_Dimensions.nGetDim(2), i % 4 == 0 ? 170 : m_pDoc->pGetDimensions()->nGetDim(2)) << i;
        EXPECT_EQ(t.m_LiveLoad.dGetLoad(1), i % 4 == 2 ? 2.0 : m_pDoc->pGetLiveLoad()->dGetLoad(1)) << i;
    }
    const std::string strBefore = strModel();
    ASSERT_GT(strBefore.size(), 16u * 400u) << "each truss's records are stored";
    const auto vSelectAll = [&] {
        CRSelAr* pSel = m_pDoc->pGetSelection();
        pSel->RemoveAll();
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            pSel->Add(m_pDoc->pGetTrussAr()->pGetTruss(i));
    };
    vSelectAll();
    vCopy(ID_CUT, 0, 0);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 0);
    m_pDoc->pGetUndoManager()->vUndo();
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 16);
    EXPECT_TRUE(strModel() == strBefore) << "undone";

    vSelectAll();
    vCopy(ID_CUT, 0, 0);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 0);
    vPaste(0, 0, "0");
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 16);
    EXPECT_TRUE(strModel() == strBefore) << "pasted back";
}
} // namespace copypastecommandtest
