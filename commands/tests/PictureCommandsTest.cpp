// The picture commands on a real plan view: "Insert image" takes a first
// corner, the picture file and a second corner and keeps the picture's
// proportions; "Insert QR Code" puts a square code at each click.
#include "commands/tests/CommandTestSupport.h"

#include "commands/CmdInsertQRCode.h"
#include "commands/RCmdImageRect2Pnt.h"
#include "app/KapApp.h"
#include "app/RUndoManager.h"
#include "drawing/RImageRect.h"
#include "drawing/tests/ImageRectTestSupport.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/ui/QRCodeImage.h"
#include "runtime/Profile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace picturecommandstest
{
// Base of the picture tests. A test queues the answer to a dialog first and then sends the click
// that opens it, because the dialog runs inside that click and nothing else would answer it.
class PictureCommandsTest : public CommandViewTest
{
protected:
    // The base fixture has to run first, since it provides m_pDoc. The project flag must be set
    // before a test sends a menu command: with bViewerFile at 0 both picture items are disabled.
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->bViewerFile = 1;
        // The size of 400 by 200 gives an aspect of 2, and the corners expected in the tests rest
        // on it: a width of 1000 has to come out 500 high.
        m_strPicture = strWriteTestBitmap("kv_picturecmd_400x200.bmp", 400, 200).c_str();
    }
    // Collects borrowed pointers from drawing list 0 in list order, so back() is the picture
    // placed last. GetNext both answers the entry and advances pos, so it may be called just once
    // per round.
    std::vector<CRImageRect*> pictures()
    {
        std::vector<CRImageRect*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(0);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRImageRect*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    }
    // Call this before the click that opens the file dialog, once for each time the dialog is
    // expected. The lambda reads m_strPicture when the dialog runs, not when the answer is queued.
    void vChoosePicture()
    {
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [this](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), "Insert image");
            s.SetText(1152, m_strPicture);
            s.Ok();
        });
    }
    CString m_strPicture;
};
} // namespace picturecommandstest

using namespace picturecommandstest;

// Runs one command through three pictures without restarting it, so each round also proves that
// the round before left the command ready for a new first corner.
TEST_F(PictureCommandsTest, APictureKeepsItsProportionsAndHangsFromTheUpperEdge)
{
    // The x values of both clicks give the width, the aspect of 2 gives the height, and the larger
    // y is the upper edge. For the second case that is a width of 1000, a top of max(0, 300) = 300
    // and a bottom of 300 - 500 = -200. In the third, x runs from min(2000, 1000) = 1000 to 2000.
    struct Case
    {
        const char* pszName;
        CGPoint ptFirst, ptSecond;
        CGPoint ptCorner, ptFar;
    } const aCases[] = {
        {"dragged down to the right", {0, 0}, {1000, -300}, {0, 0}, {1000, -500}},
        {"dragged up: from the larger y down", {0, 0}, {1000, 300}, {0, 300}, {1000, -200}},
        {"dragged to the left", {2000, 0}, {1000, -50}, {1000, 0}, {2000, -500}},
    };
    vSend(33238);
    auto* pCommand = dynamic_cast<CRCmdImageRect2Pnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr) << "the menu command starts it";
    size_t nPlaced = 0;
    // Taken as a baseline, so that the check after the loop counts the steps of this test alone,
    // whatever the document recorded while it was set up.
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vChoosePicture();
        // This click opens the file dialog answered just above. By the time it returns, the chosen
        // picture is pending and its aspect is known, but it is not yet placed.
        vEnter(c.ptFirst.x, c.ptFirst.y);
        ASSERT_EQ(pCommand->nStep, 2);
        EXPECT_NE(pCommand->m_pPending, nullptr);
        EXPECT_FLOAT_EQ(pCommand->m_fAspect, 2.0f);
        EXPECT_EQ(m_pDoc->m_bUndoEnabled, 0) << "no undo while the second corner is pending";
        vEnter(c.ptSecond.x, c.ptSecond.y);
        const auto a = pictures();
        // The increment stands inside the assertion on purpose: gtest evaluates the argument once,
        // so nPlaced goes up by one per case and ends as the expected number of undo steps.
        ASSERT_EQ(a.size(), ++nPlaced);
        EXPECT_TRUE(a.back()->m_ptCorner.bNear2D(c.ptCorner));
        // Corner 2 lies diagonally opposite m_ptCorner. In the first case the corners are (0, 0)
        // and (1000, -500), though the second click was at y = -300.
        EXPECT_TRUE(a.back()->GetCorner(2).bNear2D(c.ptFar));
        EXPECT_TRUE(a.back()->m_Image.bIsLoaded());
        EXPECT_EQ(pCommand->m_pPending, nullptr);
        EXPECT_EQ(pCommand->nStep, 1) << "the next picture's first corner";
        // The last point has to be the click itself and not the picture's far corner. In the first
        // case these differ: (1000, -300) against (1000, -500).
        EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(c.ptSecond)) << "the clicked corner is the last point";
    }
    // Checked after the loop: undo was off while each second corner was pending, and a command
    // that forgot to switch it on again would leave the user without undo.
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps + int(nPlaced)) << "one undo step per picture";
    EXPECT_TRUE(m_pDoc->IsModified());
}

// Goes through the ways a picture can fail to appear. The same Escape does two things here: with a
// picture pending it drops that picture, at a first corner it ends the command.
TEST_F(PictureCommandsTest, CancelEscapeAndEqualCornersPlaceNothing)
{
    // A point that none of the clicks below uses, so a last point left over from a click cannot be
    // mistaken for the restored one.
    m_pView->lastPoint.vSet(CGPoint(-70, 30));
    vSend(33238);
    auto* pCommand = dynamic_cast<CRCmdImageRect2Pnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(100, 100);
    EXPECT_EQ(pCommand->nStep, 1) << "a cancelled file choice asks for a first corner again";
    EXPECT_EQ(pCommand->m_pPending, nullptr);

    vChoosePicture();
    // This is the second first corner the command gets. The last point that Escape gives back must
    // still be the one from before the command, not the (100, 100) of the cancelled choice.
    vEnter(500, 500);
    ASSERT_NE(pCommand->m_pPending, nullptr);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCommand->m_pPending, nullptr) << "Escape drops the chosen picture";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(-70, 30))) << "and gives back the last point it started with";

    vChoosePicture();
    vEnter(0, 0);
    // The second corner misses the first by a fraction of a unit, which shows that the corners are
    // compared with a tolerance. An exact comparison would place a tiny picture here.
    vEnter(0.3, -0.2);
    EXPECT_TRUE(pictures().empty()) << "equal corners make nothing";
    EXPECT_EQ(pCommand->nStep, 1);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdImageRect2Pnt*>(m_pMain->m_pCommand), nullptr) << "Escape at a first corner ends the command";
}

// Unlike the image command, this one needs a single click: the text dialog opens within it, and
// the size is fixed instead of being drawn.
TEST_F(PictureCommandsTest, AQRCodeIsASquareAtEachClickUntilEscape)
{
    vSend(2398);
    ASSERT_NE(dynamic_cast<CCmdInsertQRCode*>(m_pMain->m_pCommand), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    CString strCaption;
    // Local variables are captured by reference, which works because the dialog opens and closes
    // inside the vEnter that follows, while they are still alive.
    CKvTestDriver::AnswerDialog(BrelUtils::IDD_QRCODE_TEXT, [&](CKvDialogScript& s) {
        strCaption = s.GetCaption();
        s.SetText(BrelUtils::IDC_QRCODE_TEXT, "https://example.com/job/42");
        s.Ok();
    });
    vEnter(1000, 2000);
    EXPECT_EQ(strCaption, CString("QR Code"));
    auto a = pictures();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0]->m_ptCorner.bNear2D(CGPoint(1000, 2000)));
    // The click is the upper left corner of a square with sides of 250: x goes to 1000 + 250 and y
    // down to 2000 - 250.
    EXPECT_TRUE(a[0]->GetCorner(2).bNear2D(CGPoint(1250, 1750)));
    ASSERT_TRUE(a[0]->m_Image.bIsLoaded());
    EXPECT_FLOAT_EQ(a[0]->m_Image.fGetAspectRatio(), 1.0f);
    EXPECT_EQ(strPrompt(), CString("Specify point")) << "the next point is asked for at once";

    // Two ways to end up without text: Cancel, and OK with the field left as the dialog opened it.
    // Neither may place a picture or end the command, so the count stays at 1 and Escape is still
    // needed afterwards.
    CKvTestDriver::AnswerDialog(BrelUtils::IDD_QRCODE_TEXT, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(0, 0);
    CKvTestDriver::AnswerDialog(BrelUtils::IDD_QRCODE_TEXT, [](CKvDialogScript& s) { s.Ok(); });
    vEnter(0, 0);
    EXPECT_EQ(pictures().size(), 1u) << "no text, no picture";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CCmdInsertQRCode*>(m_pMain->m_pCommand), nullptr);
}

namespace picturecommandstest
{
// A PDF file of two empty pages, the first 400 by 200 points, the second
// 200 by 400, so the rendered page tells which one was imported.
std::filesystem::path pathWriteTwoPagePdf(const std::string& strName)
{
    // The position decides the object number: entry i is written as object i + 1. The references
    // such as 3 0 R rely on that, so entries cannot be reordered or inserted without renumbering
    // them.
    const std::vector<std::string> aObjects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 400] >>",
    };
    std::string strPdf = "%PDF-1.4\n";
    std::vector<size_t> aOffsets;
    for (size_t i = 0; i < aObjects.size(); ++i)
    {
        // The offset has to be taken before the text is appended, because the table needs the byte
        // at which the object starts. The first one starts at 9, right after the header line.
        aOffsets.push_back(strPdf.size());
        strPdf += std::to_string(i + 1) + " 0 obj " + aObjects[i] + " endobj\n";
    }
    const size_t nXref = strPdf.size();
    // The table holds one entry more than there are objects, since entry 0 is the head of the free
    // list with generation 65535. Four objects therefore give a count of 5 here and in the
    // trailer's Size.
    strPdf += "xref\n0 " + std::to_string(aObjects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t nOffset : aOffsets)
    {
        char szLine[32];
        // A PDF reader finds entries by position, so each must be exactly 20 bytes: 10 digits, a
        // space, 5 digits, a space, the letter, a space and the newline. The first line reads
        // 0000000009 00000 n.
        std::snprintf(szLine, sizeof szLine, "%010zu 00000 n \n", nOffset);
        strPdf += szLine;
    }
    strPdf += "trailer << /Size " + std::to_string(aObjects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
              std::to_string(nXref) + "\n%%EOF\n";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / strName;
    // Binary mode keeps each newline a single byte; in text mode Windows would write two and the
    // recorded offsets would be wrong. The unnamed stream closes at the end of the statement, so
    // the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << strPdf;
    return path;
}
} // namespace picturecommandstest

TEST_F(PictureCommandsTest, APageOfAPdfFileIsRenderedBesideItLoadedAndRemovedAgain)
{
    const std::filesystem::path pdf = pathWriteTwoPagePdf("kv_picturecmd_plan.pdf");
    // The rendered page gets the PDF file's name with the page number added. Putting plain text
    // there beforehand proves that a leftover file is replaced and not loaded as the picture.
    const std::filesystem::path page = std::filesystem::temp_directory_path() / "kv_picturecmd_plan-2.JPG";
    std::ofstream(page) << "an older render";
    const auto nPdfSize = std::filesystem::file_size(pdf);
    vSend(33238);
    auto* pCommand = dynamic_cast<CRCmdImageRect2Pnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, KvToProgramPath(pdf.string().c_str()).c_str());
        s.Ok();
    });
    CString strPages;
    // The number 3156 is used twice: as the dialog's id and as the id of the page field in it.
    // Field 3157 shows the page count. This answer comes into play after the file dialog's, within
    // the same click.
    CKvTestDriver::AnswerDialog(3156, [&](CKvDialogScript& s) {
        strPages = s.GetText(3157);
        s.SetText(3156, "2");
        s.Ok();
    });
    vEnter(0, 0);
    EXPECT_EQ(strPages, CString("2")) << "the preview tells the page count";
    ASSERT_NE(pCommand->m_pPending, nullptr);
    EXPECT_TRUE(pCommand->m_pPending->m_Image.bIsLoaded()) << "the rendered page is the picture";
    // Page 2 is 200 by 400, so its aspect is 0.5. Had the first page been rendered, the value
    // would be 2.0, far outside the tolerance.
    EXPECT_NEAR(pCommand->m_fAspect, 0.5f, 0.01f) << "the second page, upright";
    EXPECT_FALSE(std::filesystem::exists(page)) << "the rendered page goes again, the older file with it";
    EXPECT_EQ(std::filesystem::file_size(pdf), nPdfSize) << "the PDF file is left as it was";

    // Cancel in the preview goes on with the PDF file itself.
    vSend(ID_COMMAND_ESCAPE);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, KvToProgramPath(pdf.string().c_str()).c_str());
        s.Ok();
    });
    // Cancel refuses the page, not the whole choice, so a picture is pending afterwards. Its image
    // stays unloaded, because the PDF file itself is then what it refers to.
    CKvTestDriver::AnswerDialog(3156, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(0, 0);
    ASSERT_NE(pCommand->m_pPending, nullptr);
    EXPECT_FALSE(pCommand->m_pPending->m_Image.bIsLoaded());
    std::filesystem::remove(pdf);
}

// The file choice starts in the folder of the last picture taken, with its
// file type, and keeps the new choice for the next time; the first choice of
// all starts in the project's folder with the first type.
TEST_F(PictureCommandsTest, TheFileChoiceStartsWhereTheLastPictureCameFromWithItsType)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The trailing backslash stays part of the folder, because the dialog's folder field is
    // compared with it exactly.
    const CString strFolder = m_strPicture.Left(m_strPicture.ReverseFind('\\') + 1);
    m_pDoc->SetPathName(strFolder + "house.kqv", FALSE);
    // A null value removes the entry. Other tests store a path and a type in the same section, so
    // without this the first choice would depend on the order in which tests run.
    bWriteProfileString("Images", "PrevPath", nullptr, strIni);
    bWriteProfileString("Images", "PrevFilter", nullptr, strIni);
    auto nTypeShown = [](CKvDialogScript& s) { return int(::SendDlgItemMessage(s.m_hDlg, 1136, CB_GETCURSEL, 0, 0)); };
    vSend(33238);
    ASSERT_NE(dynamic_cast<CRCmdImageRect2Pnt*>(m_pMain->m_pCommand), nullptr);
    CString strLookIn;
    int nType = -1;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        strLookIn = s.GetText(1137);
        nType = nTypeShown(s);
        EXPECT_TRUE(s.Select(1136, 2)) << "Bitmap";
        s.SetText(1152, m_strPicture);
        s.Ok();
    });
    vEnter(0, 0);
    EXPECT_EQ(strLookIn, strFolder) << "first of all: the project's folder";
    EXPECT_EQ(nType, 0) << "and all image formats";
    EXPECT_EQ(strGetProfileString("Images", "PrevPath", "", strIni), m_strPicture);
    // The stored type counts from 1 while the list counts from 0: entry 2 was chosen and 3 is
    // stored. The next dialog has to turn that back into 2.
    EXPECT_EQ(strGetProfileString("Images", "PrevFilter", "", strIni), CString("3"));

    // The next choice, with the project elsewhere, starts at the last one.
    m_pDoc->SetPathName("C:\\elsewhere\\house.kqv", FALSE);
    // The first choice left a picture pending. Escape drops it, so the next click is a first
    // corner again and opens the file dialog instead of placing the picture.
    vSend(ID_COMMAND_ESCAPE);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        strLookIn = s.GetText(1137);
        nType = nTypeShown(s);
        s.Cancel();
    });
    vEnter(0, 0);
    EXPECT_EQ(strLookIn, strFolder);
    EXPECT_EQ(nType, 2);
    EXPECT_EQ(strGetProfileString("Images", "PrevPath", "", strIni), m_strPicture) << "Cancel keeps the last choice";
}

// Both menu items are for projects only, and carry a check mark while their
// command runs.
TEST_F(PictureCommandsTest, BothItemsAreOnlyForAProjectAndCheckedWhileTheyRun)
{
    // Asks the frame for an item's state as a menu would, and answers whether it is enabled
    // together with its check mark, so both can be compared in one step.
    auto update = [this](UINT nId) {
        CTestCmdUI ui;
        ui.m_nID = nId;
        ui.DoUpdate(m_pMain, FALSE);
        return std::make_pair(ui.m_bEnabled != FALSE, ui.m_nCheck);
    };
    for (const UINT nId : {33238u, 2398u})
    {
        SCOPED_TRACE(nId);
        m_pDoc->bViewerFile = 0;
        EXPECT_FALSE(update(nId).first) << "a template takes no pictures";
        m_pDoc->bViewerFile = 1;
        EXPECT_EQ(update(nId), std::make_pair(true, 0));
        vSend(nId);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        EXPECT_EQ(m_pMain->m_pCommand->nCmdID, nId);
        EXPECT_EQ(update(nId), std::make_pair(true, 1));
        vSend(ID_COMMAND_ESCAPE);
        // The loop goes on to the other item, whose state is read at once. Pending messages run
        // first, so that nothing of the ended command is still under way.
        AfxPumpPendingMessages();
    }
}

// The picture chooser opens in the folder of the last picture with its file
// type; OK keeps the new picture's path and type for the next time, Cancel
// keeps nothing and answers no path.
TEST_F(PictureCommandsTest, ThePictureChooserStartsAtTheLastPictureAndKeepsTheChoiceOnlyOnOk)
{
    // Calls the chooser directly, without a command. The stored type 2 counts from 1, so entry 1
    // of the list must be preselected.
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    ASSERT_TRUE(bWriteProfileString("Images", "PrevPath", m_strPicture, strIni));
    ASSERT_TRUE(bWriteProfileString("Images", "PrevFilter", "2", strIni));
    const CString strFolder = m_strPicture.Left(m_strPicture.ReverseFind('\\') + 1);
    int nShownType = -1;
    CString strLookIn;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        nShownType = s.GetSelection(1136);
        strLookIn = s.GetText(1137);
        s.Cancel();
    });
    EXPECT_TRUE(strChooseImageFile().IsEmpty());
    EXPECT_EQ(nShownType, 1) << "the second file type";
    // The folder's final backslash is cut off before the search, so the check holds whether or not
    // the field shows one.
    EXPECT_NE(strLookIn.Find(strFolder.Left(strFolder.GetLength() - 1)), -1) << (LPCTSTR)strLookIn;
    EXPECT_EQ(strGetProfileString("Images", "PrevFilter", "", strIni), CString("2")) << "Cancel keeps nothing";

    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        // Entry 0 differs from the stored type, so the 1 read back at the end can come only from
        // this OK.
        s.Select(1136, 0);
        s.SetText(1152, m_strPicture);
        s.Ok();
    });
    EXPECT_EQ(strChooseImageFile(), m_strPicture);
    EXPECT_EQ(strGetProfileString("Images", "PrevPath", "", strIni), m_strPicture);
    EXPECT_EQ(strGetProfileString("Images", "PrevFilter", "", strIni), CString("1"));
}
