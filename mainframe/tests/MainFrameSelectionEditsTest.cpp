// The frame's commands on the selection: the type filter of the dispatcher,
// the question about design files a delete leaves behind, the layer dialog,
// the enable rules, and select all in a plan window.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "drawing/RLine.h"
#include "app/RUndoManager.h"
#include "bracing/RBrace.h"
#include "commands/RCmdSel.h"
#include "commands/RCommand.h"
#include "core/RChooseColorDlg.h"
#include "construction/tests/ConstructionTestSupport.h"
#include "core/RSelAr.h"
#include "drawing/RGroupmark.h"
#include "drawing/RHelpLine.h"
#include "drawing/RShowMode.h"
#include "drawing/RImageRect.h"
#include "drawing/tests/ImageRectTestSupport.h"
#include "drawing/RText.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"
#include "views/tests/ViewTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kv_selectioneditstest {

// Runs the frame's selection commands against a document and compares the objects, files and undo
// steps they leave. SelectionEdits holds document and frame without a window and calls handlers
// directly, while SelectAllInPlan opens a real frame with a plan view and sends it WM_COMMAND.
// Answers to dialogs and message boxes are queued with CKvTestDriver before the command, because
// the command opens them itself and does not return until they are closed. The selection only
// points at objects, some of which live on a test's stack, so it is emptied by a command, by the
// test or in TearDown.
class SelectionEdits : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the forced document is in
        // place only while the base is.
        RuntimeDriverTest::SetUp();
        // FALSE keeps the path out of the recent file list. The folder is the one Host() maps to,
        // so design files written by a test lie beside the project.
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // A test may end with objects still selected, among them stack objects that are already
        // gone. This drops the pointers without using them.
        m_doc.pGetSelection()->RemoveAll();
        // The forced document is a member of this fixture; withdrawing it here keeps the pointer
        // from outliving it.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // Turns a name in D:\jobs\house into the host file behind it: the drive letter becomes the
    // first folder, so T1.zqp is d/jobs/house/T1.zqp under the drives' root.
    std::filesystem::path Host(const std::string& strName) const { return DrivePath("d/jobs/house/" + strName); }
    // Adds a truss whose mark and design name are the same text. With bWithFile it also writes a
    // design file and a result file, for T1 these are T1.zqp and T1_2.zqi. A mark may be added
    // twice, which gives two trusses sharing it; the delete test relies on that.
    CRTruss* pAdd(const char* pszMark, bool bWithFile)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszMark;
        if (bWithFile)
        {
            WriteHostFile(Host(std::string(pszMark) + ".zqp"), "[Dim]\r\nState=1\r\n");
            WriteHostFile(Host(std::string(pszMark) + "_2.zqi"), "[Dim]\r\nState=1\r\n");
        }
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Adds to what is already selected and clears nothing, so a test that needs a fresh selection
    // empties it first or relies on the command before having done so.
    void vSelect(std::initializer_list<CRObject*> objects)
    {
        for (CRObject* p : objects)
            m_doc.pGetSelection()->Add(p);
    }
    // Asks the way MFC does before it shows a menu: DoUpdate routes the request to the frame and
    // the handler's answer ends up in m_bEnabled. With FALSE an item that has no handler is not
    // disabled on that account.
    bool bEnabled(UINT nId)
    {
        CTestCmdUI ui;
        ui.m_nID = nId;
        ui.DoUpdate(&m_frame, FALSE);
        return ui.m_bEnabled;
    }

    // Members are destroyed in reverse order, so the frame goes before the document declared ahead
    // of it.
    CKapDoc m_doc;
    CMainFrame m_frame;
};

TEST_F(SelectionEdits, DeleteOffersTheDesignFilesThatNoTrussCarriesAnyMore)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> aMarks;    // selected and deleted, each with a file
        std::vector<int> aAnswers;          // of the questions, in order
        // Message boxes and dialogs together. In the row with three marks T1 is kept with No, 1268
        // is pressed for T2, and T3 goes without a third question: two questions, one mark left.
        // Cancel ends the questions but not the delete, as the trusses leave the document in that
        // row too.
        size_t nQuestions;
        std::vector<const char*> aLeft;     // files still there afterwards
    } cases[] = {
        {"one mark: a yes/no question", {"T1"}, {IDYES}, 1, {}},
        {"one mark declined", {"T1"}, {IDNO}, 1, {"T1"}},
        {"All deletes the rest unasked", {"T1", "T2", "T3"}, {IDNO, 1268}, 2, {"T1"}},
        {"Cancel stops at once", {"T1", "T2"}, {IDCANCEL}, 1, {"T1", "T2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The driver's lists of shown boxes grow until reset, and nQuestions counts those of one
        // row only.
        CKvTestDriver::Reset();
        std::vector<CRTruss*> aTrusses;
        for (const char* pszMark : c.aMarks)
            vSelect({pAdd(pszMark, true)});
        // A mark another truss still carries, and a mark without a file, are not asked about.
        pAdd("K1", true);
        // This K1 is selected and has no file written for it; the K1 added just before wrote the
        // file and stays unselected. After the delete the mark is therefore still in use, and N1
        // has nothing to ask about.
        vSelect({pAdd("K1", false), pAdd("N1", false)});
        // aMarks holds just the marks that give a question. One of them is asked about in a
        // message box, several in dialog 329, which has the extra button for the rest.
        for (int nAnswer : c.aAnswers)
            if (c.aMarks.size() == 1)
                CKvTestDriver::AnswerMessageBox("is no longer in use", nAnswer);
            else
                CKvTestDriver::AnswerDialog(329, [nAnswer](CKvDialogScript& s) {
                    EXPECT_EQ(s.GetCaption(), CString("Halvaro"));
                    s.Click(nAnswer);
                });
        m_frame.OnDeleteSelection();
        // Adding both kinds lets one expectation serve the row with a single mark and the rows
        // with several.
        const size_t nShown = CKvTestDriver::MessageBoxes().size() + CKvTestDriver::DialogsShown().size();
        EXPECT_EQ(nShown, c.nQuestions);
        for (const char* pszMark : c.aMarks)
        {
            // Compares the text, since equal literals need not share one address.
            const bool bLeft = std::find_if(c.aLeft.begin(), c.aLeft.end(), [&](const char* p) {
                                   return std::string(p) == pszMark;
                               }) != c.aLeft.end();
            EXPECT_EQ(std::filesystem::exists(Host(std::string(pszMark) + ".zqp")), bLeft) << pszMark;
            EXPECT_EQ(std::filesystem::exists(Host(std::string(pszMark) + "_2.zqi")), bLeft)
                << pszMark << ": the result file of a variant no truss uses goes with it";
        }
        EXPECT_TRUE(std::filesystem::exists(Host("K1.zqp")));
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 1) << "only the unselected K1 truss is left";
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
        // The unselected K1 is deleted by hand before the array forgets it. Left in place, it
        // would make the next row end with two trusses where one is expected.
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            delete m_doc.pGetTrussAr()->GetAt(i);
        m_doc.pGetTrussAr()->RemoveAll();
        // Clears away what a declined or cancelled question left on disk. remove() just returns
        // false for a file that is already gone, so nothing has to be checked first.
        for (const char* pszMark : c.aMarks)
            for (const char* pszExt : {".zqp", "_2.zqi"})
                std::filesystem::remove(Host(std::string(pszMark) + pszExt));
    }
}

TEST_F(SelectionEdits, AreaSelectionDeletesNothingAndTheTypeFilterKeepsOtherKindsSelected)
{
    CRTruss* pTruss = pAdd("T1", false);
    auto* pText = new CRText;
    m_doc.pGetTextAr()->Add(pText);
    auto* pMark = new CRGroupmark;
    m_doc.pGetGroupmarkAr()->Add(pMark);

    vSelect({pTruss, pText});
    // Mode 2 is the select-area mode. The delete is ignored there: the truss stays in its array
    // and both objects stay selected, which the next step builds on.
    m_frame.m_nSelectMode = 2;
    m_frame.OnDeleteSelection();
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 2);

    // A command without a command object of its own takes the objects of
    // the chosen type out of the selection; group marks always leave it.
    m_frame.m_nSelectMode = 0;
    // Filter 4 chooses trusses. Truss and text are still selected from the ignored delete and the
    // mark makes three; the truss leaves as the chosen type and the mark as a group mark, so the
    // text alone remains.
    m_frame.m_nTypeFilter = 4;
    vSelect({pMark});
    m_frame.OnSelectionCommand(32893);
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetSelection()->GetAt(0), pText);

    m_doc.pGetSelection()->RemoveAll();
    // Filter 10 chooses group marks. Here the mark is itself the chosen type, and the text is
    // again the one object left.
    m_frame.m_nTypeFilter = 10;
    vSelect({pMark, pText});
    m_frame.OnSelectionCommand(32893);
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 1) << "with the group-mark filter the mark is taken";
    EXPECT_EQ(m_doc.pGetSelection()->GetAt(0), pText);
}

// Locking goes through the dispatcher like every command on the selection:
// it is ignored in select-area mode and acts on the chosen type only.
TEST_F(SelectionEdits, LockingViewportsTakesTheSelectModeAndTheTypeFilter)
{
    CRShowMode showMode;
    // The viewport is only selected and not added to the document, so the commands can reach it
    // through the selection alone. It is given the address of showMode, which is declared first
    // and so outlives it.
    CRModelViewPort viewPort(CGRect(1000, 5000, 9000, 1000), CGRect(0, 100, 100, 0), &showMode, 1);
    // Filter 0 lets every type through, 89 chooses viewports and 4 trusses. A viewport is
    // therefore locked with 0 and 89 but not with 4, and mode 2 stops the command whatever the
    // filter is.
    struct Case { const char* pszName; int nSelectMode; int nTypeFilter; bool bLocked; };
    const Case cases[] = {
        {"plain selection", 0, 0, true},
        {"viewports chosen", 0, 89, true},
        {"select-area mode", 2, 0, false},
        {"trusses chosen", 0, 4, false},
    };
    for (const Case& c : cases)
    {
        // Starts from unlocked, so that a row expecting no lock cannot fail or pass on what the
        // row before left.
        viewPort.vUnlock();
        m_doc.pGetSelection()->RemoveAll();
        vSelect({&viewPort});
        m_frame.m_nSelectMode = c.nSelectMode;
        m_frame.m_nTypeFilter = c.nTypeFilter;
        // Goes through the frame's command routing, as a menu choice would, but needs no window.
        m_frame.OnCmdMsg(2490, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(viewPort.bIsLocked(), c.bLocked) << c.pszName;
        if (!c.bLocked)
            continue;
        // Mode and selection are set up again so that unlocking does not depend on what the lock
        // command left of them.
        m_frame.m_nSelectMode = c.nSelectMode;
        m_doc.pGetSelection()->RemoveAll();
        vSelect({&viewPort});
        m_frame.OnCmdMsg(2491, CN_COMMAND, nullptr, nullptr);
        EXPECT_FALSE(viewPort.bIsLocked()) << c.pszName << ": unlocked again";
    }
    m_frame.m_nSelectMode = 0;
    m_frame.m_nTypeFilter = 0;
}

TEST_F(SelectionEdits, TheBraceFilterTakesWallPlateStrapsOnlyWhenNothingButStrapsIsChosen)
{
    auto* pBrace = new CRBrace(BRACE_STRONGBACK, CGPoint(0, 0), CGPoint(1000, 0));
    auto* pStrap = new CRBrace(BRACE_WALL_PLATE_STRAP, CGPoint(0, 500), CGPoint(1000, 500));
    auto* pOtherStrap = new CRBrace(BRACE_WALL_PLATE_STRAP, CGPoint(0, 900), CGPoint(1000, 900));
    auto* pText = new CRText;
    m_doc.pGetTextAr()->Add(pText);
    CRLayers* pLayers = m_doc.pGetLayers();
    // The new layer's index. The objects start each row on layer 0, so a changed number tells
    // which of them the command moved.
    const int nTarget = pLayers->nAddLayer("Bracing", false);
    struct Case
    {
        const char* pszName;
        int nFilter;
        std::vector<CRObject*> aSelected;
        // Filter 11 chooses braces. With strut, strap and text selected only the strut moves: the
        // text is of another type and the strap does not stand alone. With two straps and nothing
        // else, both move. Filter 0 moves the strap along with the rest.
        std::vector<CRObject*> aMoved;
    } cases[] = {
        {"a strut with a strap", 11, {pBrace, pStrap, pText}, {pBrace}},
        {"straps alone", 11, {pStrap, pOtherStrap}, {pStrap, pOtherStrap}},
        {"every type", 0, {pBrace, pStrap, pText}, {pBrace, pStrap, pText}},
    };
    // The layer command and delete apply the same rule.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Takes back the moves of the row before, which would otherwise pass for moves of this
        // one.
        for (CRObject* p : {static_cast<CRObject*>(pBrace), static_cast<CRObject*>(pStrap),
                            static_cast<CRObject*>(pOtherStrap), static_cast<CRObject*>(pText)})
            p->vSetLayer(0);
        m_frame.m_nTypeFilter = c.nFilter;
        for (CRObject* p : c.aSelected)
            m_doc.pGetSelection()->Add(p);
        // The script runs inside OnChooseLayer, while dialog 380 is open. It captures by
        // reference, so what it uses has to live until that call returns.
        CKvTestDriver::AnswerDialog(380, [&](CKvDialogScript& d) {
            EXPECT_TRUE(d.Select(1338, "Bracing"));
            d.Ok();
        });
        m_frame.OnChooseLayer();
        for (CRObject* p : c.aSelected)
        {
            const bool bMoved = std::find(c.aMoved.begin(), c.aMoved.end(), p) != c.aMoved.end();
            EXPECT_EQ(p->nGetLayer(), bMoved ? nTarget : 0);
        }
    }
    // The layer rows needed the selection only. Delete is judged by the document's brace array, so
    // the strut and one strap join it now.
    m_doc.pGetBraceAr()->Add(pBrace);
    m_doc.pGetBraceAr()->Add(pStrap);
    m_frame.m_nTypeFilter = 11;
    vSelect({pBrace, pStrap});
    m_frame.OnDeleteSelection();
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetAt(0), pStrap) << "the strap stays";
    // The strap leaves the array before it is deleted, so the document keeps no pointer to a freed
    // object.
    m_doc.pGetBraceAr()->RemoveAll();
    delete pStrap;
    delete pOtherStrap;
}

TEST_F(SelectionEdits, LayerOpensWithTheCommonLayerAndMovesEverySelectedObject)
{
    CRLayers* pLayers = m_doc.pGetLayers();
    const int nA = pLayers->nAddLayer("Roof A", false);
    const int nB = pLayers->nAddLayer("Roof B", false);
    CRTruss* pFirst = pAdd("T1", false);
    CRTruss* pSecond = pAdd("T2", false);
    struct Case
    {
        const char* pszName;
        int nFirst, nSecond;
        // Whether the list opens with an entry chosen. Two trusses on Roof A share a layer and
        // preselect it; one on Roof A and one on Roof B share none, and GetSelection then gives a
        // negative index.
        bool bPreselected;
    } cases[] = {{"one layer", nA, nA, true}, {"different layers", nA, nB, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        pFirst->vSetLayer(c.nFirst);
        pSecond->vSetLayer(c.nSecond);
        // Cleared in each row, so that the flag read afterwards was set by the layer command.
        m_doc.SetModifiedFlag(FALSE);
        vSelect({pFirst, pSecond});
        CKvTestDriver::AnswerDialog(380, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetSelection(1338) >= 0, c.bPreselected);
            EXPECT_TRUE(s.Select(1338, "Roof B"));
            s.Ok();
        });
        m_frame.OnChooseLayer();
        EXPECT_EQ(pFirst->nGetLayer(), nB);
        EXPECT_EQ(pSecond->nGetLayer(), nB);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    }
    // Cancel leaves the layers and empties the selection.
    pFirst->vSetLayer(nA);
    vSelect({pFirst});
    CKvTestDriver::AnswerDialog(380, [](CKvDialogScript& s) { s.Cancel(); });
    m_frame.OnChooseLayer();
    EXPECT_EQ(pFirst->nGetLayer(), nA);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
}

TEST_F(SelectionEdits, ImageFileGivesOnePictureAChosenFileAndKeepsItsPictureForAFileThatIsNone)
{
    // The names give the size in pixels. The aspect ratio is width over height: 400 by 100 gives
    // 4.0 and 100 by 200 gives 0.5.
    const std::string strWide = strWriteTestBitmap("kv_imagefile_400x100.bmp", 400, 100);
    const std::string strTall = strWriteTestBitmap("kv_imagefile_100x200.bmp", 100, 200);
    // The name ends like a picture's but the content is plain text, so it takes an attempt to load
    // the file to find out.
    WriteHostFile(Host("notes.bmp"), "no picture in here");
    struct Case
    {
        const char* pszName;
        std::string strChosen;
        float fAspect;
    } aCases[] = {
        {"a picture file replaces the picture", strTall, 0.5f},
        {"a file that is no picture leaves it", "D:\\jobs\\house\\notes.bmp", 4.0f},
    };
    for (const Case& c : aCases)
    {
        // Each row starts with the wide picture. A ratio of 4.0 after the text file was chosen
        // means the old picture is still there, and bIsLoaded() that it was not emptied on the
        // way.
        CRImageRect picture(CGPoint(0, 0), CGPoint(2000, -500), strWide.c_str());
        ASSERT_FLOAT_EQ(picture.m_Image.fGetAspectRatio(), 4.0f);
        vSelect({&picture});
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
            s.SetText(1152, c.strChosen.c_str());
            s.Ok();
        });
        m_frame.OnImageFile();
        EXPECT_TRUE(picture.m_Image.bIsLoaded()) << c.pszName;
        EXPECT_FLOAT_EQ(picture.m_Image.fGetAspectRatio(), c.fAspect) << c.pszName;
        // The picture ends with this pass of the loop, so no pointer to it may stay selected for
        // the next one.
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << c.pszName;
    }
}

TEST_F(SelectionEdits, EnableRulesFollowTheSelectionAndTheSelectMode)
{
    CRHelpLine line(CGPoint(0, 0), 0.0);
    CRHelpCircle circle(CGPoint(0, 0), 100.0), other(CGPoint(500, 0), 50.0);
    CRText text;
    struct Case
    {
        const char* pszName;
        std::vector<CRObject*> aSelected;
        short nSelectMode;
        // bCopy stands for commands 32776 and 32899, bSplitCircle for 32939 and bProperties for
        // the six ids in the loop below. Splitting needs exactly one circle and nothing else. Area
        // mode takes away only copying: one circle in mode 2 can still be split and have its
        // properties opened.
        bool bCopy, bSplitCircle, bProperties;
    } cases[] = {
        {"nothing selected", {}, 0, false, false, false},
        {"one circle", {&circle}, 0, true, true, true},
        {"one circle, area mode", {&circle}, 2, false, true, true},
        {"two circles", {&circle, &other}, 0, true, false, true},
        {"a circle and a construction line", {&circle, &line}, 0, true, false, true},
        {"a text", {&text}, 0, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // No command runs in this loop, so nothing else empties the selection between rows.
        m_doc.pGetSelection()->RemoveAll();
        for (CRObject* p : c.aSelected)
            m_doc.pGetSelection()->Add(p);
        m_frame.m_nSelectMode = c.nSelectMode;
        EXPECT_EQ(bEnabled(32776), c.bCopy);
        EXPECT_EQ(bEnabled(32899), c.bCopy);
        EXPECT_EQ(bEnabled(32939), c.bSplitCircle);
        for (UINT nId : {32816u, 32986u, 3150u, 3151u, 33078u, 33079u})
            EXPECT_EQ(bEnabled(nId), c.bProperties) << nId;
    }
    // The selected objects are on this function's stack and end before TearDown runs.
    m_doc.pGetSelection()->RemoveAll();
}

// Select all needs the plan window whose display flags it follows.
class SelectAllInPlan : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // Made with new and not deleted in TearDown: an MFC frame window deletes itself once its
        // window has been destroyed.
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pDoc->SetPathName("D:\\jobs\\plan\\plan.kqp", FALSE);
        // DYNAMIC_DOWNCAST gives null for a view of another class, which the check below turns
        // into a failed setup.
        m_pView = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        m_pDoc->pGetSelection()->RemoveAll();
        // Cleared ahead of DestroyWindow, so the application is not left pointing at a frame that
        // is gone.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        // Handles what closing the window left in the message queue before the base fixture is
        // taken down.
        AfxPumpPendingMessages();
        RuntimeDriverTest::TearDown();
    }
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
};

TEST_F(SelectAllInPlan, TheTextFlagAloneSelectsTextsOnShownLayersAndTheBasicTrusses)
{
    CRLayers* pLayers = m_pDoc->pGetLayers();
    const int nHidden = pLayers->nAddLayer("Hidden", false);
    // Switches the added layer off. Of the two texts only the one on this layer must be missing
    // from the selection.
    pLayers->vSetLayer(nHidden, "Hidden", false, false);
    auto* pShownText = new CRText;
    auto* pHiddenText = new CRText;
    pHiddenText->vSetLayer(nHidden);
    m_pDoc->pGetTextAr()->Add(pShownText);
    m_pDoc->pGetTextAr()->Add(pHiddenText);
    auto* pWall = new CRWall;
    m_pDoc->pGetWallAr()->Add(pWall);
    auto* pBasic = new CRTruss;
    m_pDoc->pGetBasicTrussAr()->Add(pBasic);
    // With every flag off first, a flag set below is the only reason its type is selected. Flag 13
    // brings in the texts and flag 1 the walls; the basic truss is selected with either.
    for (int n = 0; n < CRShowMode::nFlagCount; ++n)
        m_pView->showMode.vSetFlag(n, 0);
    m_pView->showMode.vSetFlag(13, 1);

    // Select all runs here inside a selection command already tied to the plan view. The frame is
    // handed the command and the test does not delete it.
    auto* pCommand = new CRCmdSel(32771);
    pCommand->pView = m_pView;
    m_pMain->vSetCommand(pCommand);
    // Set to 0 so that the 1 read afterwards can only come from select all.
    m_pView->bSelCacheDirty = 0;
    m_pMain->SendMessage(WM_COMMAND, 32884);
    CRSelAr* pSel = m_pDoc->pGetSelection();
    // An assertion and not an expectation, because the GetAt calls that follow need both entries
    // to exist.
    ASSERT_EQ(pSel->GetSize(), 2);
    EXPECT_EQ(m_pView->bSelCacheDirty, 1) << "the drawn selection is the new one, not the last one replayed";
    EXPECT_EQ(pSel->GetAt(0), pBasic);
    EXPECT_EQ(pSel->GetAt(1), pShownText);

    m_pView->showMode.vSetFlag(13, 0);
    m_pView->showMode.vSetFlag(1, 1);
    // Nothing empties the selection in between. The text from the first run must be gone now that
    // its flag is off, and the wall takes its place.
    m_pMain->SendMessage(WM_COMMAND, 32884);
    ASSERT_EQ(pSel->GetSize(), 2) << "the selection is filled afresh";
    // The order is checked as well: walls come before basic trusses, and those came before texts
    // in the first run.
    EXPECT_EQ(pSel->GetAt(0), pWall);
    EXPECT_EQ(pSel->GetAt(1), pBasic);

    m_pView->bSelCacheDirty = 0;
    // The wall's flag is still on, so it is this command and not the display that leaves the wall
    // out.
    m_pMain->SendMessage(WM_COMMAND, 33019);
    ASSERT_EQ(pSel->GetSize(), 1) << "trusses only";
    EXPECT_EQ(m_pView->bSelCacheDirty, 1);
    EXPECT_EQ(pSel->GetAt(0), pBasic);
}

// A command that notes when it is told to clean up.
class CTerminateNotingCommand : public CRCommand
{
public:
    // The count belongs to the test, so it can still be read after the frame has put another
    // command in place of this one.
    explicit CTerminateNotingCommand(int& nTerminated) : m_nTerminated(nTerminated) { nCmdID = 32784; }
    // Counts instead of setting a flag, so that a second clean-up would show too.
    void vTerminate() override { ++m_nTerminated; }
    int& m_nTerminated;
};

// Select all while another command runs starts the object selection the way
// its own command does: the running command cleans up first, and the
// selection starts in its first mode.
TEST_F(SelectAllInPlan, SelectAllDuringAnotherCommandEndsItAsTheSelectionCommandDoes)
{
    m_pDoc->pGetWallAr()->Add(new CRWall);
    for (UINT nID : {32884u, 33019u})
    {
        SCOPED_TRACE(nID);
        int nTerminated = 0;
        m_pMain->vSetCommand(new CTerminateNotingCommand(nTerminated));
        // Starts at 0, so the mode 1 expected below has to be set by the command.
        m_pMain->m_nSelectMode = 0;
        m_pMain->SendMessage(WM_COMMAND, nID);
        EXPECT_EQ(nTerminated, 1) << "the running command cleaned up";
        EXPECT_NE(dynamic_cast<CRCmdSel*>(m_pMain->m_pCommand), nullptr);
        EXPECT_EQ(m_pMain->m_nSelectMode, 1);
    }
}

// Display level and colour of the selected objects: OK changes every one in
// one undo step, Cancel changes nothing and leaves no step; either way the
// selection is emptied.
class SelectionEditsInPlan : public SelectAllInPlan
{
protected:
    // Adds the line to the document before selecting it. Lines of earlier rows stay in the
    // document, but the commands emptied the selection, so only the newest two are edited.
    CRLine* pSelectedLine(double y, int nViewMask)
    {
        auto* pLine = new CRLine(CGPoint(0, y), CGPoint(1000, y));
        pLine->vSetViewMask(nViewMask);
        pLine->vAdd(m_pDoc);
        m_pDoc->pGetSelection()->Add(pLine);
        return pLine;
    }
    int nSteps() { return m_pDoc->pGetUndoManager()->nGetStepCount(); }
};

TEST_F(SelectionEditsInPlan, DisplayLevelOffersTheCommonLevelsAndOkSetsThemOnEveryObject)
{
    enum { DLG_LEVELS = 2200, RAFTER = 2201, CEILING = 2202, COLLAR = 2203 };
    struct Case
    {
        const char* pszName;
        // The masks are sums: rafter 1, ceiling 2, collar 4. Two lines with 1 open with rafter
        // ticked, and adding ceiling stores 1 + 2 = 3 on both. Lines with 1 and 2 have no level in
        // common; the dialog then opens with the three ticked, and OK stores 1 + 2 + 4 = 7 on
        // both.
        int nFirst, nSecond;
        UINT anOffered[3]; // rafter, ceiling, collar ticked on opening
        bool bOk;
        int nFirstAfter, nSecondAfter;
    } const cases[] = {
        {"alike, ceiling added", 1, 1, {1, 0, 0}, true, 3, 3},
        {"mixed: none is common", 1, 2, {1, 1, 1}, true, 7, 7},
        {"Cancel", 1, 1, {1, 0, 0}, false, 1, 1},
    };
    m_pMain->m_nTypeFilter = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRLine* pFirst = pSelectedLine(0, c.nFirst);
        CRLine* pSecond = pSelectedLine(500, c.nSecond);
        // Read after the lines were added, so that only a step of the command itself is counted.
        const int nStepsBefore = nSteps();
        CKvTestDriver::AnswerDialog(DLG_LEVELS, [&](CKvDialogScript& s) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(s.GetCheck(RAFTER + i), c.anOffered[i]) << RAFTER + i;
            // Ticks collar before cancelling, so masks that stay at 1 show that an actual change
            // was dropped.
            if (!c.bOk)
            {
                s.Click(COLLAR);
                s.Cancel();
                return;
            }
            // A click turns the box over. In the mixed row it is ticked already, and a click would
            // take ceiling out and store 5 instead of 7.
            if (s.GetCheck(CEILING) == BST_UNCHECKED)
                s.Click(CEILING);
            s.Ok();
        });
        m_pMain->SendMessage(WM_COMMAND, 3150);
        EXPECT_EQ(pFirst->nGetViewMask(), c.nFirstAfter);
        EXPECT_EQ(pSecond->nGetViewMask(), c.nSecondAfter);
        EXPECT_EQ(nSteps(), nStepsBefore + (c.bOk ? 1 : 0));
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    }
}

TEST_F(SelectionEditsInPlan, ColourIsOneUndoStepOnOkAndNoneOnCancel)
{
    m_pMain->m_nTypeFilter = 0;
    for (bool bOk : {true, false})
    {
        SCOPED_TRACE(bOk ? "OK" : "Cancel");
        pSelectedLine(0, 1);
        pSelectedLine(500, 1);
        // Cleared once the lines are in, so that adding them cannot be taken for a change by the
        // dialog.
        m_pDoc->SetModifiedFlag(FALSE);
        const int nStepsBefore = nSteps();
        // OK is pressed without touching a colour, and that alone makes the step and marks the
        // document.
        CKvTestDriver::AnswerDialog(CRChooseColorDlg::IDD, [bOk](CKvDialogScript& s) {
            if (bOk)
                s.Ok();
            else
                s.Cancel();
        });
        m_pMain->SendMessage(WM_COMMAND, CRChooseColorDlg::ID_COMMAND);
        EXPECT_EQ(nSteps(), nStepsBefore + (bOk ? 1 : 0));
        EXPECT_EQ(m_pDoc->IsModified() != FALSE, bOk);
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    }
}

// Extend wall works on exactly one selected wall: it reaches the wall ahead
// of its free end in one undo step; with two selected nothing happens.
TEST_F(SelectionEditsInPlan, ExtendWallTakesExactlyOneWallToTheWallAhead)
{
    // The short wall runs along y = 0 from x = 1000 to 2000. The other stands across its way at x
    // = 3000, from y = -500 to 500, so the first one meets it when extended.
    CRWall* pShort = pAddTestWall(m_pDoc, 1000, 0, 2000, 0);
    CRWall* pAhead = pAddTestWall(m_pDoc, 3000, -500, 3000, 500);
    // The refused case goes first: it leaves the short wall without a link, which is the state the
    // second pass needs.
    for (bool bTwo : {true, false})
    {
        SCOPED_TRACE(bTwo ? "two selected" : "one selected");
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(pShort);
        if (bTwo)
            m_pDoc->pGetSelection()->Add(pAhead);
        const int nStepsBefore = nSteps();
        m_pMain->SendMessage(WM_COMMAND, 33013);
        EXPECT_EQ(pShort->pGetLink(1), bTwo ? nullptr : pAhead);
        EXPECT_EQ(nSteps(), nStepsBefore + (bTwo ? 0 : 1));
        // A refusal also leaves the selection as it was, which is why the loop starts by emptying
        // it.
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), bTwo ? 2 : 0);
    }
}

// Reset of the selected viewports renders each 3D viewport's picture anew
// and leaves a model viewport alone, in one undo step.
TEST_F(SelectionEditsInPlan, ResetViewportsRendersTheSelected3DViewportsAnew)
{
    const CGRect rc(0, 1000, 1000, 0);
    CR3DViewPort threeD(rc, &m_pView->showMode);
    CRModelViewPort model(rc, rc, &m_pView->showMode, 0);
    // Set to valid by hand, so that the 0 expected later shows the reset reached this viewport.
    threeD.m_bPictureValid = 1;
    m_pMain->m_nTypeFilter = 0;
    m_pDoc->pGetSelection()->Add(&threeD);
    m_pDoc->pGetSelection()->Add(&model);
    const int nStepsBefore = nSteps();
    m_pMain->SendMessage(WM_COMMAND, 3152);
    EXPECT_EQ(threeD.m_bPictureValid, 0);
    // Two viewports are selected, yet there is one step for the command and not one for each of
    // them.
    EXPECT_EQ(nSteps(), nStepsBefore + 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());
}
} // namespace kv_selectioneditstest
