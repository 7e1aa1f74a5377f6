// The import queue: files left by the converter or a macro batch are read
// as design scripts into the project of the plan window, moved to the
// origin the converter gives, and the macro requests fill the queue.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdImportPaste.h"
#include "drawing/RLine.h"
#include "mainframe/MainFrame.h"
#include "core/RSelAr.h"
#include "dialogs/GQuorrelButton.h"
#include "dialogs/QuorrelTool.h"
#include "dialogs/tests/QuorrelStandInSupport.h"
#include "project/RCommon.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinCom.h"
#include "runtime/AppUtils.h"
#include "walls/RWallImport.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/Folders.h"
#include "runtime/tests/DriverTestSupport.h"
#include "script/RTrussMacroParser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kv_frameimporttest {

// A main window over a program folder that holds the conversion settings.
class FrameWithConverterFolder : public RuntimeDriverTest
{
protected:
    // A derived fixture calls this first, because its own steps need m_pMain. The folder entry is
    // written to the settings before the window is created, so the window finds it there from its
    // first moment.
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        WritePrivateProfileString("Directories", "Exe", "E:\\kap\\exe\\", CKapApp::strGetSettingsIni());
        // An empty settings file gives each test a known start: an entry a test finds in it was
        // written by that test or by the code it runs.
        WriteHostFile(DrivePath("e/kap/exe/kap_conv.ini"), "");
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
    }
    // The application's main window pointer is cleared before the window goes, so nothing reaches
    // a destroyed window through it. Pumping afterwards lets messages still posted run while the
    // runtime is up, which is why the base class is torn down last.
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        RuntimeDriverTest::TearDown();
    }
    // A converter stand-in in the program folder that writes its command
    // line where strConverterCommandLine reads it.
    void vInstallConverter()
    {
        const std::filesystem::path converter = DrivePath("e/kap/exe/dev_ezez.exe");
        WriteHostFile(converter, "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$*\"", pathArgs()));
        std::filesystem::permissions(converter, std::filesystem::perms::owner_all);
        // A command line left by an earlier run must go, or strConverterCommandLine would find the
        // file at once and return the old text.
        std::filesystem::remove(pathArgs());
    }
    std::filesystem::path pathArgs() const { return DrivePath("e/kap/exe/args.txt"); }
    // The started converter's command line; empty when it was not started.
    std::string strConverterCommandLine() const
    {
        // The converter runs as a process of its own, so its file may appear some time after the
        // call that started it. The wait ends as soon as the file exists and gives up after 400
        // rounds of 50 ms, 20 seconds. A converter that did not start therefore costs the full
        // wait.
        for (int i = 0; i < 400 && !std::filesystem::exists(pathArgs()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Opening a file that does not exist fails quietly here: getline then leaves the string
        // empty, which is the answer for a converter that was not started.
        std::ifstream in(pathArgs());
        std::string strLine;
        std::getline(in, strLine);
        return strLine;
    }
    CMainFrame* m_pMain = nullptr;
};

class FrameImport : public FrameWithConverterFolder
{
protected:
    // The document gets its path before the plan window is opened. Its folder, D:\jobs\imp, is the
    // one strQueue writes to, and FALSE keeps the path out of the recent file list.
    void SetUp() override
    {
        FrameWithConverterFolder::SetUp();
        m_pDoc = new CKapDoc;
        m_pDoc->SetPathName("D:\\jobs\\imp\\imp.kqp", FALSE);
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
    }
    // The script goes to D:\jobs\imp\<name> and its path into the queue.
    CString strQueue(const std::string& strName, const std::string& strScript)
    {
        // The file is written under its host path, while the queue takes the drive-letter path of
        // the same file. The name is therefore given without a folder.
        WriteHostFile(DrivePath("d/jobs/imp/" + strName), strScript);
        const CString strPath = CString("D:\\jobs\\imp\\") + strName.c_str();
        m_pMain->m_aMacroFiles.Add(strPath);
        return strPath;
    }
    // A null value removes the key, as WritePrivateProfileString does. The tests use this to get a
    // setting that is absent, which is not the same as one that is empty.
    void vConv(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue)
    {
        WritePrivateProfileString(pszSection, pszKey, pszValue, strGetConvIniPath());
    }
    // The start point of every line the project holds, in drawing order.
    std::vector<CGPoint> aLineStarts()
    {
        // List 0 is walked before list 1, so an index in the result follows the lists and only
        // then the order within a list. GetNext moves the position on even when the object is not
        // a line, so other kinds are skipped without stopping the walk.
        std::vector<CGPoint> a;
        for (int nList = 0; nList < 2; ++nList)
            for (POSITION pos = m_pDoc->pGetDrawingList(nList)->GetHeadPosition(); pos != nullptr;)
                if (auto* pLine = dynamic_cast<CRLine*>(m_pDoc->pGetDrawingList(nList)->GetNext(pos)))
                    a.push_back(pLine->m_ptStart);
        return a;
    }
    // The file types File > Import > General... offers; its dialog is cancelled.
    std::vector<std::string> aGeneralImportTypes()
    {
        // The answer has to be registered before the command is sent, because SendMessage returns
        // only after the dialog has closed. For the same reason the handler can fill the local
        // list by reference. Control 1136 is the file type box of the common file dialog.
        std::vector<std::string> aTypes;
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
            const HWND hDlg = s.GetDialog()->GetSafeHwnd();
            const int n = int(SendDlgItemMessage(hDlg, 1136, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i)
                aTypes.push_back((LPCTSTR)s.GetItemText(1136, i));
            s.Cancel();
        });
        m_pMain->SendMessage(WM_COMMAND, 32894);
        return aTypes;
    }
    // The lines an earlier case imported go as a user's delete takes them.
    void vDeleteDrawing()
    {
        // Each object is taken out of its list before it is deleted, so the list never holds a
        // deleted object, and the loop ends because the list shrinks with every round.
        for (int nList = 0; nList < 2; ++nList)
            while (!m_pDoc->pGetDrawingList(nList)->IsEmpty())
                m_pDoc->pGetDrawingList(nList)->RemoveHead()->vDelete(m_pDoc);
    }
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
};

TEST_F(FrameImport, TheConvertersReferencePointGoesToTheOriginAndOtherTextsAreIgnored)
{
    // The reference point is subtracted from the imported coordinates. With "1200,3400" the line
    // start 5000,0 lands on 3800,-3400. Three numbers are not taken as a point, and without the
    // entry there is no shift, so both leave the start at 5000,0.
    struct Case
    {
        const char* pszReference;
        double x, y;
    } cases[] = {{"1200,3400", -1200.0 + 5000.0, -3400.0}, {"1,2,3", 5000.0, 0.0}, {"", 5000.0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszReference);
        // The line of the previous case has to go: the check below counts exactly one line, and a
        // line left in the project would be something for the import to be far from, which can
        // raise a question.
        vDeleteDrawing();
        // The empty text becomes a null pointer, which removes the key, so this case runs without
        // the entry.
        vConv("General", "ReferencePoint", *c.pszReference ? c.pszReference : nullptr);
        // With this entry the import is put into the project at once. Without it the objects wait
        // in a placement command, as the truss macro test below relies on.
        vConv("General", "AutoPaste", "1");
        strQueue("a.kqi", "IMPORT_AS 1\nLINE 5000,0,6000,0\n");
        m_pMain->vImportNextFile();
        // Nothing else in the project to be near to: no question either.
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        const std::vector<CGPoint> a = aLineStarts();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_NEAR(a[0].x, c.x, 1e-6);
        EXPECT_NEAR(a[0].y, c.y, 1e-6);
        char szLeft[64] = {};
        // The default "gone" comes back only if the key is absent. An entry that was merely
        // emptied would give an empty string and fail the check.
        GetPrivateProfileString("General", "ReferencePoint", "gone", szLeft, 64, strGetConvIniPath());
        EXPECT_STREQ(szLeft, "gone") << "read once";
        // The default 7 tells a 0 that was written from a key that is missing.
        EXPECT_EQ(GetPrivateProfileInt("General", "DeleteFile", 7, strGetConvIniPath()), 0u);
    }
}

// A script imported into the background warns once per project that undo
// leaves such objects alone; the warning shows its two paragraphs whole, and
// its box keeps it away for the project.
TEST_F(FrameImport, AnImportIntoTheBackgroundWarnsOncePerProject)
{
    int nWarnings = 0;
    CKvTestDriver::AnswerDialog(458, [&](CKvDialogScript& s) {
        ++nWarnings;
        // 51 is the first sentence of 50 characters plus its line feed, so this also proves that
        // the paragraph break is in the text.
        EXPECT_EQ(s.GetText(1180).Left(51), "Imported objects will be placed in the background.\n");
        CWnd* pText = s.GetDialog()->GetDlgItem(1180);
        ASSERT_NE(pText, nullptr);
        CRect rcText;
        pText->GetClientRect(&rcText);
        CDC dc;
        // The text is measured in the font of the control itself, since the default font of a
        // fresh device context would give another height. The old font is selected back before the
        // context is destroyed.
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = dc.SelectObject(HGDIOBJ(pText->SendMessage(WM_GETFONT)));
        // DT_CALCRECT draws nothing. It keeps the width given here, breaks the words within it,
        // and lets only the height grow to what the text needs.
        CRect rcNeeded(0, 0, rcText.Width(), 0);
        dc.DrawText(s.GetText(1180), &rcNeeded, DT_CALCRECT | DT_WORDBREAK);
        dc.SelectObject(hOld);
        EXPECT_GE(rcText.Height(), rcNeeded.Height()) << "every line of the warning shows";
        // The box is ticked before OK, so the choice is stored with the project. That is what
        // keeps the second run silent.
        s.Click(1454);
        s.Ok();
    });
    // Both runs import into the same document with the same script, so the only difference for the
    // second is what the first one stored.
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        vConv("General", "AutoPaste", "1");
        strQueue("b.kqi", "IMPORT_AS 0\nLINE 5000,0,6000,0\n");
        m_pMain->vImportNextFile();
    }
    EXPECT_EQ(nWarnings, 1);
    // The choice is held in common value 259 of the document, so it belongs to this project and
    // not to the program.
    EXPECT_EQ(m_pDoc->nGetCommonInt(259), 1);
}

TEST_F(FrameImport, TheTrussMacroBlocksOfAScriptMoveWithItsObjectsToTheOrigin)
{
    // The block's position is shifted by the same amount as the objects: 5000,2000 less 1200,3400
    // gives 3800,-1400. Without a reference point it stays where the script puts it.
    struct Case
    {
        const char* pszReference;
        double x, y;
    } cases[] = {{"1200,3400", 5000.0 - 1200.0, 2000.0 - 3400.0}, {"", 5000.0, 2000.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszReference);
        vConv("General", "ReferencePoint", *c.pszReference ? c.pszReference : nullptr);
        strQueue("m.kqi", "IMPORT_AS 1\nLINE 5000,0,6000,0\nTrussMacroStart\nID:=0\nPOS:=5000,2000\nTrussMacroEnd\n");
        m_pMain->vImportNextFile();
        // The user puts the objects down: the placement holds the block.
        auto* pPaste = dynamic_cast<CRCmdImportPaste*>(m_pMain->m_pCommand);
        // AutoPaste is not set in this test, so the import is not pasted but becomes the active
        // command of the main window. A null pointer here means that no placement was started.
        ASSERT_NE(pPaste, nullptr);
        ASSERT_EQ(pPaste->m_aMacros.GetSize(), 1);
        EXPECT_NEAR(pPaste->m_aMacros[0]->m_ptPos.x, c.x, 1e-6);
        EXPECT_NEAR(pPaste->m_aMacros[0]->m_ptPos.y, c.y, 1e-6);
        // The placement must end before the next case imports, so that the command found there is
        // the new one. pPaste is not to be used after this call.
        m_pMain->vEndActiveCommand();
    }
}

TEST_F(FrameImport, AnImportFarFromTheDrawingIsMovedOntoItAfterTheQuestionAndPastedBesideIt)
{
    // The own line runs from 0 to 1000 on the x axis and is the only object an import can be
    // measured against. It is made with new because the project's lists keep it, and the clean-up
    // at the end of each case must spare it.
    auto* pOwn = new CRLine;
    pOwn->m_ptStart = CGPoint(0, 0);
    pOwn->m_ptEnd = CGPoint(1000, 0);
    pOwn->vAdd(m_pDoc);
    // Pasted at once, the import goes 1000 beyond the right side of the
    // drawing's measured extent, at its own height in the plan.
    constexpr double dBeside = 2600.0 + 1000.0;
    // The limit is 5000: at 4999 nothing is asked. A distance of 5000 means a line from 5500 to
    // 6500 with its middle at 6000. No keeps the start at 5500, while Yes moves the middle to 1000
    // and so the start to 500. The paste beside the drawing then adds 3600, which gives 9100 and
    // 4100.
    struct Case
    {
        double dAway;
        bool bAsked;
        int nAnswer;
        double dStartAfter;
    } cases[] = {{4999.0, false, 0, 5499.0 + dBeside},
                 {5000.0, true, IDNO, 5500.0 + dBeside},
                 {5000.0, true, IDYES, 500.0 + dBeside}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dAway);
        // Boxes and answers of the previous case are dropped, so the count below belongs to this
        // case alone.
        CKvTestDriver::Reset();
        // The extent is set by hand for each case to have a known right side. It is wider than the
        // own line, 2600 against 1000, so the result shows that the paste goes by the measured
        // extent and not by the objects.
        m_pView->rcExtents = CGRect(-100, 300, 2600, -300);
        // An answer is registered only where a question is expected. The text says 5.0m because
        // 5000 drawing units are millimetres.
        if (c.bAsked)
            CKvTestDriver::AnswerMessageBox("origin 5.0m away from the nearest drawing object", c.nAnswer);
        // The import's middle lies dAway from the own line's far end, its
        // nearest corner; Yes brings the middle onto that end.
        const double dStart = c.dAway + 500.0;
        std::string strLine = "IMPORT_AS 1\nLINE " + std::to_string(dStart) + ",0," + std::to_string(dStart + 1000) + ",0\n";
        vConv("General", "AutoPaste", "1");
        strQueue("far.kqi", strLine);
        m_pMain->vImportNextFile();
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), c.bAsked ? 1u : 0u);
        // The own line was added first and the import after it, so the imported line is expected
        // at the end of the result.
        const std::vector<CGPoint> a = aLineStarts();
        ASSERT_GE(a.size(), 2u);
        EXPECT_NEAR(a.back().x, c.dStartAfter, 1e-6);
        EXPECT_NEAR(a.back().y, 0.0, 1e-6);
        // Only the project's own line is kept for the next case.
        while (m_pDoc->pGetDrawingList(0)->GetCount() + m_pDoc->pGetDrawingList(1)->GetCount() > 1)
        {
            // List 1 is emptied from its end first, then list 0. The own line is met last, and the
            // check below stops there instead of deleting it.
            CRDrawingObList* pList = m_pDoc->pGetDrawingList(1)->GetCount() > 0 ? m_pDoc->pGetDrawingList(1)
                                                                                  : m_pDoc->pGetDrawingList(0);
            CRObject* pLast = pList->GetTail();
            if (pLast == pOwn)
                break;
            // The object leaves the list before it is deleted, so the list never points to freed
            // memory.
            pList->RemoveTail();
            delete pLast;
        }
    }
}

TEST_F(FrameImport, ModelExchangeFilesLeaveTheQueueUnreadAndAnEmptyQueueClearsTheDeleteRequest)
{
    // The model file holds a valid script line on purpose: if the import read it as a script, a
    // line would appear in the project and the last check of this part would fail.
    strQueue("house.ifc", "LINE 0,0,1,0\n");
    strQueue("next.kqi", "LINE 0,0,1,0\n");
    m_pMain->vImportNextFile();
    // One call takes one file from the queue, even when that file is not read. The second file is
    // still waiting and has not been read either.
    ASSERT_EQ(m_pMain->m_aMacroFiles.GetSize(), 1);
    EXPECT_TRUE(m_pMain->m_aMacroFiles[0].Find("next.kqi") >= 0);
    EXPECT_TRUE(aLineStarts().empty());

    // With nothing queued the call must still reset the request, or a 1 left in the settings would
    // hold for a later import that did not ask for it.
    m_pMain->m_aMacroFiles.RemoveAll();
    vConv("General", "DeleteFile", "1");
    m_pMain->vImportNextFile();
    EXPECT_EQ(GetPrivateProfileInt("General", "DeleteFile", 7, strGetConvIniPath()), 0u);
}

// A production-system file in the queue is converted by the model
// import/export program into an import file beside it, and that one is read;
// without the program the file is read as it is.
TEST_F(FrameImport, AProductionSystemFileIsReadThroughTheImportFileConvertedFromIt)
{
    // The program lies in the installation's program folder (E:\\kap\\exe),
    // where the import offers these files for.
    const std::filesystem::path tool = DrivePath("e/kap/exe/Qel BrelRoof Faldrin ImportExport.exe");
    // The coordinates tell which file was read: 7000 stands only in the file the program writes,
    // 100 only in the queued file itself.
    struct Case
    {
        const char* pszName;
        bool bTool;
        double xRead;
    } aCases[] = {
        {"plan.hmm", true, 7000.0},
        {"plan.dxx", true, 7000.0},
        {"plan.hmm", false, 100.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pszName) + (c.bTool ? " with the program" : " without it"));
        vDeleteDrawing();
        // A converted file left by the case before would be there even if this case's conversion
        // did not run, so it is removed along with the program.
        std::filesystem::remove(DrivePath("d/jobs/imp/plan.KQI"));
        std::filesystem::remove(tool);
        if (c.bTool)
        {
            WriteHostFile(tool, "#!/bin/sh\nprintf 'IMPORT_AS 1\\nLINE 7000,0,8000,0\\n' > '" +
                                    DrivePath("d/jobs/imp/plan.KQI").string() + "'\n");
            std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        }
        vConv("General", "AutoPaste", "1");
        strQueue(c.pszName, "IMPORT_AS 1\nLINE 100,0,200,0\n");
        m_pMain->vImportNextFile();
        const std::vector<CGPoint> a = aLineStarts();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_NEAR(a[0].x, c.xRead, 1e-6);
    }
    // The conversion needs the project's folder: without a project the
    // name stays.
    CString strFile = "D:\\jobs\\imp\\plan.hmm";
    // The false result and the unchanged name belong together: a caller that goes on after a
    // failed conversion still holds the name of the original file.
    EXPECT_FALSE(m_pMain->bConvertQuilletFile(nullptr, strFile));
    EXPECT_EQ(strFile, CString("D:\\jobs\\imp\\plan.hmm"));
}

// The general import offers the production system's files when the model
// import/export program is installed, after the configured formats and
// before the building model exchange files.
TEST_F(FrameImport, TheGeneralImportOffersProductionSystemFilesWhenTheirProgramIsInstalled)
{
    m_pDoc->bViewerFile = 1;
    // The entry is a description and a pattern parted by a bar, as in a file dialog filter. Only
    // the description shows in the type box, so only that half is expected below.
    vConv("Formats", "Format1", "Roof import (*.kqi)|*.kqi");
    const std::filesystem::path tool = DrivePath("e/kap/exe/Qel BrelRoof Faldrin ImportExport.exe");
    // The building model exchange tool is there throughout.
    WriteHostFile(DrivePath("e/kap/exe/ifc.exe"), "");
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\IFC ImportExport", 0, nullptr, 0, KEY_WRITE,
                             nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const char szIfc[] = "E:\\kap\\exe\\ifc.exe";
    // The size is that of the whole array, so it includes the closing zero, which a REG_SZ value
    // has to be stored with.
    RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(szIfc), sizeof szIfc);
    RegCloseKey(hKey);
    for (bool bInstalled : {false, true})
    {
        SCOPED_TRACE(bInstalled ? "installed" : "not installed");
        std::filesystem::remove(tool);
        // An empty file is enough, since the offer depends on the program being there and the
        // cancelled dialog never runs it.
        if (bInstalled)
            WriteHostFile(tool, "");
        const std::vector<std::string> aTypes = aGeneralImportTypes();
        // The whole list is compared, so the order counts too: the configured format comes first,
        // the production system's files next and the building model files last.
        const std::vector<std::string> aExpected =
            bInstalled ? std::vector<std::string>{"Roof import (*.kqi)", "Quillet (*.hmm)", "IFC file (*.ifc)"}
                       : std::vector<std::string>{"Roof import (*.kqi)", "IFC file (*.ifc)"};
        EXPECT_EQ(aTypes, aExpected);
    }
}

TEST_F(FrameImport, MacroRequestsFillTheQueueFromTheBatchListAndRunInNameOrder)
{
    // "KAPMACRO": no single macro file, a batch of two; the first is read.
    strQueue("b0.kqi", "LINE 10,0,11,0\n");
    strQueue("b1.kqi", "LINE 20,0,21,0\n");
    // strQueue is used here only to write the two files. The queue is emptied again so that what
    // is in it later can only have come from the batch list.
    m_pMain->m_aMacroFiles.RemoveAll();
    // The key for a single macro file is removed, so that the request has only the batch list to
    // go by.
    vConv("General", "MacroFile", nullptr);
    vConv("Batch", "Files", "2");
    vConv("Batch", "File0", "D:\\jobs\\imp\\b0.kqi");
    vConv("Batch", "File1", "D:\\jobs\\imp\\b1.kqi");
    m_pMain->OnMacroMessage(0, 0);
    EXPECT_TRUE(aLineStarts().empty()) << "wParam 0 starts nothing";
    vConv("General", "AutoPaste", "1");
    // The request fills the queue with both files and reads the first one in the same call. The
    // start at 10 shows it was b0, and b1 stays queued.
    m_pMain->OnMacroMessage(1, 0);
    ASSERT_EQ(aLineStarts().size(), 1u);
    EXPECT_NEAR(aLineStarts()[0].x, 10.0, 1e-6);
    ASSERT_EQ(m_pMain->m_aMacroFiles.GetSize(), 1);
    EXPECT_TRUE(m_pMain->m_aMacroFiles[0].Find("b1.kqi") >= 0);

    // The private message: names in any order run sorted, each as its own batch.
    m_pMain->m_aMacroFiles.RemoveAll();
    // The project holds a line by now, so these go beside the drawing: the
    // heights tell the files apart.
    strQueue("z.kqi", "LINE 30,300,31,300\n");
    strQueue("m.kqi", "LINE 40,400,41,400\n");
    m_pMain->m_aMacroFiles.RemoveAll();
    // One message carries both names, parted by a bar. The string is made with new and not freed
    // here, so it passes to the window that handles the message.
    m_pMain->SendMessage(0x8008, 0, LPARAM(new CString("D:\\jobs\\imp\\z.kqi|D:\\jobs\\imp\\m.kqi")));
    const std::vector<CGPoint> a = aLineStarts();
    ASSERT_EQ(a.size(), 3u);
    // The names are sent as z, m and run as m, z: height 400 comes from m.kqi and 300 from z.kqi.
    // The first entry is the line the batch request read before.
    EXPECT_NEAR(a[1].y, 400.0, 1e-6);
    EXPECT_NEAR(a[2].y, 300.0, 1e-6);
}
// Drops on a main window without any project open.
class FrameDrop : public FrameWithConverterFolder
{
protected:
    // No document or view is made here, so the drops meet a main window without a project.
    // DragAcceptFiles lets the window receive dropped files.
    void SetUp() override
    {
        FrameWithConverterFolder::SetUp();
        DragAcceptFiles(m_pMain->m_hWnd, TRUE);
    }
    // The result is a host path and not a drive-letter path, so the tests look for the file name
    // within a stored entry instead of comparing the whole path. The files are empty because only
    // their names matter here.
    std::string Host(const std::string& strName)
    {
        const std::filesystem::path p = DrivePath("d/drop/" + strName);
        WriteHostFile(p, "");
        return p.string();
    }
    // A missing key and an empty one both come back as an empty string.
    CString strConv(LPCTSTR pszSection, LPCTSTR pszKey)
    {
        char sz[300] = {};
        GetPrivateProfileString(pszSection, pszKey, "", sz, 300, strGetConvIniPath());
        return sz;
    }
};

TEST_F(FrameWithConverterFolder, UnderTheBrelBrandOnlyTheBatchOfDrawingsTellsTheConverterSo)
{
    // A resource library whose brand code reads "BREL".
    static const char kScript[] = "strings\n  65140 \"BREL\"\n  62238 \"ENG\"\nend\n";
    char szError[256] = {};
    HMODULE hBrand = KvLoadResourceScript("brelbrand", kScript, szError, sizeof(szError));
    ASSERT_NE(hBrand, nullptr) << szError;
    // The resource handle holds for the whole process. It is kept here so that the tests that
    // follow do not run under this brand.
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(hBrand);
    // A project file is handed over by its own path, while a batch is handed over as the path of
    // the settings file that lists the drawings. For the batch the whole line is
    // E:\kap\exe\kap_conv.ini /LANG=ENG /BREL.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bBatch;
        // After the batch list's path, for a batch.
        const char* pszLine;
    };
    const Case aCases[] = {
        {"one file for its own program", "D:\\jobs\\a.kqp", false, "D:\\jobs\\a.kqp /LANG=ENG"},
        {"a batch of drawings", "D:\\jobs\\a.dxf", true, " /LANG=ENG /BREL"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Installing again for every case also removes the recorded command line, so each case
        // reads its own.
        vInstallConverter();
        CStringArray aFiles;
        aFiles.Add(c.pszFile);
        m_pMain->vRunDrawingConverter(aFiles, "dev_ezez.exe");
        EXPECT_EQ(strConverterCommandLine(), std::string(c.bBatch ? LPCTSTR(strGetConvIniPath()) : "") + c.pszLine);
    }
    // The old handle is set back before the library is freed, or text lookups would go to a module
    // that is no longer loaded.
    AfxSetResourceHandle(hOld);
    FreeLibrary(hBrand);
}

TEST_F(FrameImport, DxfTrussesOffersTheSelectedMarksDrawingsAndHandsTheChosenOnesToTheConverter)
{
    // The import commands are offered for viewer packages.
    m_pDoc->bViewerFile = 1;
    // T1's drawing lies beside the project and T2 has none; T3 is not
    // selected and T4 has no design file, so the design program drew neither.
    struct Truss
    {
        const char* pszMark;
        bool bSelected;
        short nDesignState;
    };
    // T3 and T4 do have a drawing on disk, so only the missing selection and the design state can
    // keep them out of the offer. T2 is selected and designed and is left out for want of a file.
    for (const Truss& t : {Truss {"T1", true, 2}, Truss {"T2", true, 2}, Truss {"T3", false, 2}, Truss {"T4", true, 0}})
    {
        // The selection gets the same pointer as the truss list, not a copy, so a truss must not
        // be deleted while it is selected.
        auto* p = new CRTruss;
        p->m_strMark = t.pszMark;
        p->m_nDesignState = t.nDesignState;
        m_pDoc->pGetTrussAr()->Add(p);
        if (t.bSelected)
            m_pDoc->pGetSelection()->Add(p);
        if (std::string(t.pszMark) != "T2")
            WriteHostFile(DrivePath("d/jobs/imp/" + std::string(t.pszMark) + ".dxf"), "");
    }
    const auto strConv = [](LPCTSTR pszSection, LPCTSTR pszKey) {
        char sz[300] = {};
        GetPrivateProfileString(pszSection, pszKey, "", sz, 300, strGetConvIniPath());
        return CString(sz);
    };
    struct Case
    {
        const char* pszName;
        bool bOk;
        const char* pszFiles;
        bool bStarted;
    };
    // The cancelled case has to come first: the settings file is not emptied between the cases,
    // and it checks that no batch has been written yet.
    for (const Case& c : {Case {"cancelled", false, "", false}, Case {"chosen", true, "1", true}})
    {
        SCOPED_TRACE(c.pszName);
        // The entry is set to 1 again for each case, because the command sets it to 0 whether the
        // dialog is confirmed or cancelled.
        WritePrivateProfileString("Import", "LiveDXFImport", "1", strGetConvIniPath());
        vInstallConverter();
        CString strOffered;
        // The names offered are read from the file name field, 1152, before the dialog closes. OK
        // without any change takes over exactly what was offered.
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
            strOffered = s.GetText(1152);
            if (c.bOk)
                s.Ok();
            else
                s.Cancel();
        });
        m_pMain->SendMessage(WM_COMMAND, 33081);
        EXPECT_EQ(strOffered, CString("\"T1.dxf\"")) << "only the selected marks' drawings that exist";
        EXPECT_EQ(strConv("Import", "LiveDXFImport"), CString("0"));
        EXPECT_EQ(strConv("Batch", "Files"), CString(c.pszFiles));
        // Nothing was started after a cancel, and asking for the command line would wait the full
        // 20 seconds for a file that does not come.
        if (!c.bStarted)
            continue;
        EXPECT_EQ(strConv("Batch", "File0"), CString("D:\\jobs\\imp\\T1.dxf"));
        EXPECT_EQ(strConverterCommandLine(), "E:\\kap\\exe\\kap_conv.ini /LANG=ENG");
    }
    // The selection is emptied while its trusses still exist, so it holds no pointers to them when
    // the fixture goes down.
    m_pDoc->pGetSelection()->RemoveAll();
}

TEST_F(FrameImport, WithoutTheWallModelToolItsImportItemLeavesTheMenuAndNoSeparatorEndsIt)
{
    // A separator has the command number 0, both in the tables below and when the menu is read
    // back, so one that was left behind would show up as a 0 in the result.
    constexpr UINT nGeneral = 32894, nQuorrel = 32905, nFindNew = 33095, nSeparator = 0;
    struct Case
    {
        const char* pszName;
        std::vector<UINT> aItems, aLeft;
    };
    // In the second case two things must go: the item itself and the separator before it, which
    // would otherwise end the menu. The other cases check that the neighbours stay and keep their
    // order.
    const Case cases[] = {
        {"between two items", {nGeneral, nQuorrel, nFindNew}, {nGeneral, nFindNew}},
        {"last, after a separator", {nGeneral, nFindNew, nSeparator, nQuorrel}, {nGeneral, nFindNew}},
        {"first", {nQuorrel, nGeneral}, {nGeneral}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CMenu menu;
        menu.CreatePopupMenu();
        for (UINT nID : c.aItems)
            if (nID == nSeparator)
                menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
            else
                menu.AppendMenu(MF_STRING, nID, "item");
        // No server is registered for the tool in this fixture, so the update finds it missing and
        // takes its item out.
        KvUpdateMenuItems(&menu, m_pMain, FALSE);
        std::vector<UINT> aLeft;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            aLeft.push_back(menu.GetMenuItemID(int(i)));
        EXPECT_EQ(aLeft, c.aLeft);
    }
}

// The wall-model tool as a machine that has it offers it: the stand-in
// server registered for the tool's class, answering as each case sets it.
class FrameQuorrel : public FrameImport
{
protected:
    using SetUpProc = void (*)(VARIANT_BOOL, VARIANT_BOOL, LONG, const char*, HRESULT);
    using TextProc = const char* (*)();
    using CountProc = int (*)();
    // The library's path has to be known before the registration, which enters it for the tool's
    // class. The pointers are fetched from the same library the server is made from, so what a
    // test sets through them is what the server answers.
    void SetUp() override
    {
        FrameImport::SetUp();
        m_strLibrary = strQuorrelStandInLibrary();
        ASSERT_FALSE(m_strLibrary.IsEmpty()) << "the stand-in server was not built";
        vRegister(true);
        HMODULE hTool = LoadLibrary(m_strLibrary);
        ASSERT_NE(hTool, nullptr);
        m_pfnSetUp = reinterpret_cast<SetUpProc>(GetProcAddress(hTool, "QuorrelStandInSetUp"));
        m_pfnKeyGiven = reinterpret_cast<TextProc>(GetProcAddress(hTool, "QuorrelStandInKeyGiven"));
        m_pfnKeyAsked = reinterpret_cast<TextProc>(GetProcAddress(hTool, "QuorrelStandInKeyAsked"));
        m_pfnImports = reinterpret_cast<CountProc>(GetProcAddress(hTool, "QuorrelStandInImports"));
        m_pfnLive = reinterpret_cast<CountProc>(GetProcAddress(hTool, "QuorrelStandInLive"));
        ASSERT_TRUE(m_pfnSetUp && m_pfnKeyGiven && m_pfnKeyAsked && m_pfnImports && m_pfnLive);
        // The stored key is emptied so that each test starts like a machine on which none has been
        // made yet.
        bWriteRegistryString("Roof\\", "QuorrelKey", "");
    }
    // Both classes are unregistered whether or not the test registered them, so that no later test
    // finds a tool or reader it did not ask for.
    void TearDown() override
    {
        vRegister(false);
        vRegister(false, CLSID_DWG_READER);
        FrameImport::TearDown();
    }
    // {5B2F9A14-C7E3-4D81-9A06-E4C1B8D27F35}, the drawing component that reads DWG files.
    static constexpr GUID CLSID_DWG_READER = {
        0x5B2F9A14, 0xC7E3, 0x4D81, {0x9A, 0x06, 0xE4, 0xC1, 0xB8, 0xD2, 0x7F, 0x35}};
    void vRegister(bool bOn, const GUID& clsid = CLSID_QUORREL_TOOL) { vRegisterQuorrelStandIn(m_strLibrary, bOn, clsid); }
    // The tool's model in the project folder, as a design script of one
    // line that would also set the project's wall reference (common 1) if
    // it were not read as a wall model.
    void vToolExports(const char* pszName)
    {
        vConv("General", "AutoPaste", "1");
        // The wall reference is put to 0 first. If the script's SetWallRef 3 were carried out it
        // would read 3 afterwards, so a 0 proves that the line was passed over.
        m_pDoc->pGetCommon()->vSetInt(1, 0);
        WriteHostFile(DrivePath(std::string("d/jobs/imp/") + pszName),
                      "IMPORT_AS 1\nSetWallRef 3\nLINE 100,0,200,0\n");
    }
    CString m_strLibrary;
    // The arguments are, in order: whether the tool is ready, whether it can import, the result of
    // the import, the path of the exported model, and the error code the import call returns.
    SetUpProc m_pfnSetUp = nullptr;
    TextProc m_pfnKeyGiven = nullptr, m_pfnKeyAsked = nullptr;
    CountProc m_pfnImports = nullptr, m_pfnLive = nullptr;
};

TEST_F(FrameQuorrel, TheToolIsThereWhenItsServerIsRegisteredAndSaysItIsReady)
{
    // The first case leaves the answer at ready, so only the missing registration can make the
    // tool unavailable there. The second does the reverse.
    struct Case
    {
        const char* pszName;
        bool bRegistered;
        VARIANT_BOOL bReady;
        bool bAvailable;
    } aCases[] = {
        {"no server registered", false, VARIANT_TRUE, false},
        {"a server that is not ready", true, VARIANT_FALSE, false},
        {"a ready server", true, VARIANT_TRUE, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vRegister(c.bRegistered);
        m_pfnSetUp(c.bReady, VARIANT_TRUE, -1, "", S_OK);
        EXPECT_EQ(bIsQuorrelAvailable(), c.bAvailable);
        // The count of living objects must be back at 0 after the question, for the case that was
        // refused as well as for the one that was accepted.
        EXPECT_EQ(m_pfnLive(), 0) << "the tool is let go again";
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 32894, "item");
        menu.AppendMenu(MF_STRING, 32905, "item");
        KvUpdateMenuItems(&menu, m_pMain, FALSE);
        // Two items went in, so two left means that the tool's item stayed. It is then at position
        // 1, where the check below looks for a greyed state.
        const bool bOnMenu = menu.GetMenuItemCount() == 2;
        EXPECT_EQ(bOnMenu, c.bAvailable) << "File > Import > Quorrel...";
        if (bOnMenu)
            EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, 0u);
    }
}

// The general import offers DWG files after the configured formats while
// the drawing component that reads them can be made.
TEST_F(FrameQuorrel, TheGeneralImportOffersDwgFilesWhileTheirReaderCanBeMade)
{
    m_pDoc->bViewerFile = 1;
    vConv("Formats", "Format1", "Roof import (*.kqi)|*.kqi");
    // The run without the reader comes first, and its shorter list shows that the DWG entry of the
    // second run comes from the registration.
    for (bool bRegistered : {false, true})
    {
        SCOPED_TRACE(bRegistered ? "the reader registered" : "no reader");
        vRegister(bRegistered, CLSID_DWG_READER);
        const std::vector<std::string> aTypes = aGeneralImportTypes();
        const std::vector<std::string> aExpected =
            bRegistered ? std::vector<std::string>{"Roof import (*.kqi)", "DWG file (*.dwg)"}
                        : std::vector<std::string>{"Roof import (*.kqi)"};
        EXPECT_EQ(aTypes, aExpected);
        EXPECT_EQ(m_pfnLive(), 0) << "the reader is let go again";
    }
}

// DWG drawings reach the converter as the DXF drawings the DWG component
// saved beside them; a drawing it did not save is not sent after, and
// without the component the user hears why nothing happens.
TEST_F(FrameQuorrel, DwgDrawingsGoToTheConverterAsTheDxfDrawingsTheComponentSaved)
{
    using DwgSetUpProc = void (*)(const HRESULT*, int, HRESULT);
    // This takes a further reference to the library the fixture has already loaded, and the
    // FreeLibrary at the end gives back just this one.
    HMODULE hTool = LoadLibrary(m_strLibrary);
    ASSERT_NE(hTool, nullptr);
    const auto pfnDwgSetUp = reinterpret_cast<DwgSetUpProc>(GetProcAddress(hTool, "DwgStandInSetUp"));
    const auto pfnDwgCalls = reinterpret_cast<TextProc>(GetProcAddress(hTool, "DwgStandInCalls"));
    const auto pfnDwgLive = reinterpret_cast<CountProc>(GetProcAddress(hTool, "DwgStandInLive"));
    ASSERT_TRUE(pfnDwgSetUp && pfnDwgCalls && pfnDwgLive);
    // aOpen holds the results of the open calls in order, and opens beyond its end succeed:
    // {S_FALSE} affects only a.dwg. S_FALSE counts as success in COM, so it brings no message, yet
    // nothing is saved. In 0x80040205 the code 0x205 lies 5 above 0x200, where a component's own
    // errors begin, hence error #5.
    struct Case
    {
        const char* pszName;
        bool bRegistered;
        std::vector<HRESULT> aOpen;
        const char* pszCalls;
        std::vector<std::string> aBatch;
        const char* pszMessage;
    };
    const Case aCases[] = {
        {"both saved", true, {}, "reset\nopen D:\\jobs\\a.dwg\nsave D:\\jobs\\a.DXF\nreset\nopen D:\\jobs\\b.dwg\nsave D:\\jobs\\b.DXF\n",
         {"D:\\jobs\\a.DXF", "D:\\jobs\\b.DXF"}, nullptr},
        {"the first opened nothing", true, {S_FALSE}, "reset\nopen D:\\jobs\\a.dwg\nreset\nopen D:\\jobs\\b.dwg\nsave D:\\jobs\\b.DXF\n",
         {"D:\\jobs\\b.DXF"}, nullptr},
        {"an error of the component on the second", true, {S_OK, HRESULT(0x80040205)},
         "reset\nopen D:\\jobs\\a.dwg\nsave D:\\jobs\\a.DXF\nreset\nopen D:\\jobs\\b.dwg\n", {"D:\\jobs\\a.DXF"},
         "IDispatch error #5"},
        {"nothing opened", true, {S_FALSE, S_FALSE}, "reset\nopen D:\\jobs\\a.dwg\nreset\nopen D:\\jobs\\b.dwg\n", {},
         nullptr},
        {"no component", false, {}, "", {}, "the DWG conversion component is not installed"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vRegister(c.bRegistered, CLSID_DWG_READER);
        pfnDwgSetUp(c.aOpen.data(), int(c.aOpen.size()), S_OK);
        // Emptying the settings removes the batch list of the case before, which would otherwise
        // be read back as this case's result.
        WriteHostFile(DrivePath("e/kap/exe/kap_conv.ini"), "");
        vInstallConverter();
        CKvTestDriver::Reset();
        if (c.pszMessage != nullptr)
            CKvTestDriver::AnswerMessageBox(c.pszMessage, IDOK);
        CStringArray aFiles;
        aFiles.Add("D:\\jobs\\a.dwg");
        aFiles.Add("D:\\jobs\\b.dwg");
        m_pMain->vRunDrawingConverter(aFiles, "dev_ezez.exe");
        // The calls are compared as one text, which fixes their order: a reset before each
        // drawing, and a save only after an open that gave a drawing.
        EXPECT_EQ(std::string(pfnDwgCalls()), c.pszCalls);
        EXPECT_EQ(pfnDwgLive(), 0) << "the component is let go again";
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), c.pszMessage != nullptr ? 1u : 0u);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        std::vector<std::string> aBatch;
        // Three places are read although only two drawings were given, so that an entry too many
        // would be noticed.
        for (int i = 0; i < 3; ++i)
        {
            char szFile[MAX_PATH] = {};
            GetPrivateProfileString("Batch", ("File" + std::to_string(i)).c_str(), "", szFile, sizeof szFile,
                                    strGetConvIniPath());
            if (szFile[0] != 0)
                aBatch.push_back(szFile);
        }
        EXPECT_EQ(aBatch, c.aBatch);
        if (c.aBatch.empty())
        {
            // That something does not happen can only be checked after a pause. A short one is
            // used here, as strConverterCommandLine would wait 20 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_FALSE(std::filesystem::exists(pathArgs())) << "no converter started for nothing";
        }
        else
            EXPECT_EQ(strConverterCommandLine(), std::string(LPCTSTR(strGetConvIniPath())) + " /LANG=ENG");
    }
    FreeLibrary(hTool);
}

TEST_F(FrameQuorrel, TheToolsModelIsReadAsAProductionSystemFileUnderAKeyMadeOnce)
{
    vToolExports("model.qrm");
    m_pfnSetUp(VARIANT_TRUE, VARIANT_TRUE, -1, "D:\\jobs\\imp\\model.qrm", S_OK);
    m_pMain->SendMessage(WM_COMMAND, 32905);
    AfxPumpPendingMessages();
    const CString strKey = strReadRegistryString("Roof\\", "QuorrelKey");
    // "QEL_UK_ID_" has 10 characters and a GUID without braces 36: 32 hexadecimal digits and 4
    // hyphens.
    ASSERT_EQ(strKey.GetLength(), 10 + 36) << (LPCTSTR)strKey;
    EXPECT_EQ(strKey.Left(10), CString("QEL_UK_ID_"));
    for (int i = 10; i < strKey.GetLength(); ++i)
        EXPECT_TRUE(strKey[i] == '-' || std::isxdigit(static_cast<unsigned char>(strKey[i]))) << "the GUID, no braces";
    EXPECT_EQ(CString(m_pfnKeyGiven()), strKey) << "the key is passed to the tool";
    EXPECT_EQ(CString(m_pfnKeyAsked()), strKey) << "and asked with";
    EXPECT_FALSE(std::filesystem::exists(DrivePath("d/jobs/imp/model.qrm"))) << "moved to the .hmm name";
    const std::vector<CGPoint> a = aLineStarts();
    ASSERT_EQ(a.size(), 1u) << "the model was read";
    EXPECT_NEAR(a[0].x, 100.0, 1e-6);
    // The exported script says SetWallRef 3 and vToolExports had put the value to 0, so the 0
    // shows that the model was not read like an ordinary design script.
    EXPECT_EQ(m_pDoc->pGetCommon()->nGetInt(1), 0) << "read as a wall model";
    EXPECT_FALSE(bIsWallImportRunning()) << "the import is over";
    EXPECT_EQ(m_pfnLive(), 0);

    // The toolbar's command does the same, under the key already made.
    vDeleteDrawing();
    vToolExports("second.qrm");
    m_pfnSetUp(VARIANT_TRUE, VARIANT_TRUE, -1, "D:\\jobs\\imp\\second.qrm", S_OK);
    m_pMain->SendMessage(WM_COMMAND, 2347);
    AfxPumpPendingMessages();
    // The registry still holds the first key after the second import, so an existing key is used
    // again and not replaced.
    EXPECT_EQ(strReadRegistryString("Roof\\", "QuorrelKey"), strKey);
    EXPECT_EQ(CString(m_pfnKeyGiven()), strKey);
    EXPECT_EQ(aLineStarts().size(), 1u);
}

TEST_F(FrameQuorrel, NothingIsReadUnlessTheToolExportedAModelAndItsErrorIsShown)
{
    // nImports tells where the run stops: at 0 the tool was never asked to import, at 1 it was
    // asked but gave no model. The message quotes E_FAIL, 0x80004005, with the system's text for
    // it.
    struct Case
    {
        const char* pszName;
        VARIANT_BOOL bReady, bCan;
        LONG nResult;
        HRESULT hrImport;
        int nImports;
        const char* pszMessage;
    } aCases[] = {
        {"the tool is not ready", VARIANT_FALSE, VARIANT_TRUE, -1, S_OK, 0, nullptr},
        {"the tool cannot import", VARIANT_TRUE, VARIANT_FALSE, -1, S_OK, 0, nullptr},
        {"the import exported nothing", VARIANT_TRUE, VARIANT_TRUE, 0, S_OK, 1, nullptr},
        {"the import failed", VARIANT_TRUE, VARIANT_TRUE, -1, E_FAIL, 1,
         "Unable to Import Quorrel model.\nError: 0x80004005 - Unspecified error\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        // The file is there in every case, even where the tool exports nothing. Reading it by
        // mistake would therefore leave a line in the project.
        vToolExports("model.qrm");
        m_pfnSetUp(c.bReady, c.bCan, c.nResult, "D:\\jobs\\imp\\model.qrm", c.hrImport);
        if (c.pszMessage != nullptr)
            CKvTestDriver::AnswerMessageBox(c.pszMessage, IDOK);
        m_pMain->SendMessage(WM_COMMAND, 32905);
        AfxPumpPendingMessages();
        // The third and fourth case both expect 1, so the count starts anew with each set-up call.
        EXPECT_EQ(m_pfnImports(), c.nImports);
        EXPECT_TRUE(aLineStarts().empty());
        EXPECT_TRUE(std::filesystem::exists(DrivePath("d/jobs/imp/model.qrm"))) << "the file is left as it was";
        // This check ends the test if the count is wrong, because the lines below take the first
        // box without asking whether there is one.
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), c.pszMessage != nullptr ? 1u : 0u);
        if (c.pszMessage != nullptr)
        {
            EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString(c.pszMessage));
            EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strCaption, CString("Error"));
            EXPECT_NE(CKvTestDriver::MessageBoxes()[0].nType & MB_ICONWARNING, 0u);
        }
        EXPECT_EQ(m_pfnLive(), 0);
    }
}

TEST_F(FrameDrop, DrawingsGoToTheConverterAsABatchAndUnknownKindsAreReportedOnce)
{
    vInstallConverter();
    WritePrivateProfileString("DXF", "Prog", "dev_ezez.exe", strGetConvIniPath());
    const std::string strA = Host("a.dxf"), strB = Host("B.DXF"), strOther = Host("notes.txt");
    CKvTestDriver::AnswerMessageBox("Unknown file format. Can't read the file", IDOK);
    // The unknown file is dropped between the two drawings, and the endings differ in case. Both
    // drawings must still reach the batch, numbered 0 and 1 without a gap.
    ASSERT_TRUE(KvDropFiles(m_pMain->m_hWnd, {strA, strOther, strB}, POINT {5, 5}));
    AfxPumpPendingMessages();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes()[0].strText.Find("notes.txt") >= 0);
    EXPECT_EQ(strConv("Batch", "Files"), CString("2"));
    EXPECT_TRUE(strConv("Batch", "File0").Find("a.dxf") >= 0);
    EXPECT_TRUE(strConv("Batch", "File1").Find("B.DXF") >= 0);
    EXPECT_EQ(strConverterCommandLine(), "E:\\kap\\exe\\kap_conv.ini /LANG=ENG") << "the converter was started";
}

TEST_F(FrameDrop, DesignFilesAloneNeedAProjectAndAMacroInCapitalsRunsAsABatch)
{
    CKvTestDriver::AnswerMessageBox("There is no open project.", IDOK);
    // Two design files are dropped together, so a message for each file would give two boxes. The
    // one box shows that the drop is judged as a whole.
    ASSERT_TRUE(KvDropFiles(m_pMain->m_hWnd, {Host("T1.zqp"), Host("T2.zqp")}, POINT {5, 5}));
    AfxPumpPendingMessages();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "once, not per file";

    const std::string strMacro = Host("ROOF.MBA");
    ASSERT_TRUE(KvDropFiles(m_pMain->m_hWnd, {strMacro}, POINT {5, 5}));
    AfxPumpPendingMessages();
    // The macro's path is stored in the settings as well as in the queue, and it is recognised
    // although its ending is in capitals.
    EXPECT_TRUE(strConv("General", "MacroFile").Find("ROOF.MBA") >= 0);
    // Without a project the queue keeps the macro for later.
    ASSERT_EQ(m_pMain->m_aMacroFiles.GetSize(), 1);
    EXPECT_TRUE(m_pMain->m_aMacroFiles[0].Find("ROOF.MBA") >= 0);
}
} // namespace kv_frameimporttest
