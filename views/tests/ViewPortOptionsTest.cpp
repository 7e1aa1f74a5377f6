// A sheet viewport's scale label shows the print scale over the viewport's
// own; its options page links the label's controls to the title's and
// takes the typed title on OK; a 3D viewport's bookmark lends it its flags.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "commands/RBookmark.h"
#include "core/R3dDetail.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "drawing/RLine.h"
#include "drawing/RLineDlg.h"
#include "drawing/RRichTextDlg.h"
#include "printing/RPrint.h"
#include "runtime/Profile.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"
#include "views/RViewPort.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kv_viewportoptionstest
{
// Drives the viewport option dialogs with scripted answers, then checks what reached the viewport,
// the page object and the ini profile. Scripts are queued with CKvTestDriver::AnswerDialog before
// the call or click that opens the dialog, because a modal call returns only once its dialog is
// closed. Expectations inside a script see live controls, those after it the stored result. The
// viewports are built on the address of m_showMode, which as a fixture member exists before them
// and outlives them.
class ViewPortOptionsTest : public RuntimeDriverTest
{
protected:
    CRShowMode m_showMode;
};

TEST_F(ViewPortOptionsTest, TheScaleLabelShowsThePrintScaleOverTheViewportsScaleRounded)
{
    CKapDoc doc;
    // The viewport is never handed a document, so this scope names the one whose print scale the
    // label reads.
    CForcedDocScope forced(&doc);
    // The dividend of the label: 100 over 3 is 33.33 and shows as 33, over 8 it is 12.5 and shows
    // as 13, over 50 it is exactly 2.
    doc.pGetProjectData()->m_print.dScale = 100.0;
    CRViewPort viewPort(CGRect(0, 1000, 1000, 0), &m_showMode);
    const struct
    {
        double dScale;
        const char* pszLabel;
    } cases[] = {{3.0, "Scale: 1:33"}, {8.0, "Scale: 1:13"}, {50.0, "Scale: 1:2"},
                 // No scale: the label keeps what it showed.
                 {0.0, "Scale: 1:2"}};
    // One viewport runs through the rows in order: the row with scale 0 expects the text left by
    // the 50 before it, so it has to stay last.
    for (const auto& c : cases)
    {
        viewPort.vSetScale(c.dScale);
        viewPort.vUpdateScaleText();
        // The member holds RTF with the label's words somewhere inside, hence a search, where -1
        // means not found, and no comparison of the whole string.
        EXPECT_NE(viewPort.m_scaleLabel.m_strRtf.Find(c.pszLabel), -1) << c.dScale << ": " << (LPCTSTR)viewPort.m_scaleLabel.m_strRtf;
    }
}

TEST_F(ViewPortOptionsTest, TheScaleControlsFollowTheShowAndLinkSwitchesAndOkTakesTheTitle)
{
    // The radios of a group have consecutive ids, so a location is the id less that of the group's
    // first radio: 2208 - 2203 = 5 for the bottom right.
    enum
    {
        TITLE = 2200, TITLE_TOP_LEFT = 2203, TITLE_BOTTOM_RIGHT = 2208, SHOW_SCALE = 2209, LINK_SCALE = 2210,
        SCALE_GROUP = 2211, SCALE_TOP_LEFT = 2212, SCALE_BOTTOM_RIGHT = 2217, SCALE_TEXT = 2218
    };
    CRViewPort viewPort(CGRect(0, 1000, 1000, 0), &m_showMode);
    // Both places start at 1, the middle of the top edge, so the first click in the script is a
    // real change for the title and for the linked label.
    viewPort.m_nTitleLocation = 1;
    viewPort.m_nScaleLocation = 1;
    viewPort.m_bShowScale = 1;
    viewPort.m_bLinkScale = 1;
    CRViewPortOptions page(&viewPort, false);
    CPropertySheet sheet("Drawing preferences");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(CRViewPortOptions::IDD, [](CKvDialogScript& s) {
        // Linked: the label sits where the title does, its radios are not
        // the user's to choose.
        s.Click(TITLE_BOTTOM_RIGHT);
        EXPECT_EQ(s.GetCheck(SCALE_BOTTOM_RIGHT), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(SCALE_TOP_LEFT + 1), UINT(BST_UNCHECKED));
        EXPECT_FALSE(s.IsEnabled(SCALE_GROUP));
        EXPECT_FALSE(s.IsEnabled(SCALE_TOP_LEFT));
        EXPECT_TRUE(s.IsEnabled(LINK_SCALE));
        // Unlinked: the radios are free.
        s.Click(LINK_SCALE);
        EXPECT_TRUE(s.IsEnabled(SCALE_GROUP));
        EXPECT_TRUE(s.IsEnabled(SCALE_BOTTOM_RIGHT));
        s.Click(SCALE_TOP_LEFT);
        s.Click(TITLE_TOP_LEFT + 1);
        EXPECT_EQ(s.GetCheck(SCALE_TOP_LEFT), UINT(BST_CHECKED)) << "an unlinked label keeps its own place";
        // No label: nothing of it can be set.
        s.Click(SHOW_SCALE);
        for (int nId : {int(LINK_SCALE), int(SCALE_TEXT), int(SCALE_GROUP), int(SCALE_TOP_LEFT)})
            EXPECT_FALSE(s.IsEnabled(nId)) << nId;
        // The second click brings the label back, so the page ends with the scale shown, as it
        // began.
        s.Click(SHOW_SCALE);
        s.SetText(TITLE, "First floor");
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The last radios clicked were 2204 for the title, 2204 - 2203 = 1, and 2212 for the label,
    // 2212 - 2212 = 0. The show switch was clicked twice and is on again, the link switch once and
    // is off.
    EXPECT_EQ(page.m_nTitleLocation, 1);
    EXPECT_EQ(page.m_nScaleLocation, 0);
    EXPECT_EQ(page.m_bShowScale, 1);
    EXPECT_EQ(page.m_bLinkScale, 0);
    EXPECT_NE(viewPort.m_title.m_strRtf.Find("First floor"), -1) << (LPCTSTR)viewPort.m_title.m_strRtf;

    // A page that hides the scale shows none of its controls.
    CRViewPortOptions hidden(&viewPort, true);
    CPropertySheet sheet3D("Drawing preferences");
    sheet3D.AddPage(&hidden);
    CKvTestDriver::AnswerDialog(CRViewPortOptions::IDD, [](CKvDialogScript& s) {
        // The ids from 2209 to 2218 take in both switches, the group box, its six radios and the
        // button for the label's text.
        for (int nId = SHOW_SCALE; nId <= SCALE_TEXT; ++nId)
            EXPECT_FALSE(s.IsVisible(nId)) << nId;
        EXPECT_TRUE(s.IsVisible(TITLE));
        s.Cancel();
    });
    sheet3D.DoModal();
}
TEST_F(ViewPortOptionsTest, ABookmarkChosenForA3DViewportLendsItsDisplayFlagsTheDefaultCameraNone)
{
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    auto* pNorth = new CRBookmark;
    pNorth->m_strName = "North";
    // Flag 12 is set on the bookmark here, so that finding it on the viewport afterwards shows
    // that the flags were carried over.
    pNorth->m_showMode.vSetFlag(12, 1);
    doc.pGetBookmarkAr()->Add(pNorth);
    CR3DViewPort viewPort(CGRect(0, 1000, 1000, 0), &m_showMode);
    // Marks a picture as present, so that the 0 expected after OK shows the choice of a camera
    // discarding it.
    viewPort.m_bPictureValid = 1;
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        // Row 0 stands for no bookmark and row n for bookmark n - 1: choosing row 1 stores 0,
        // choosing row 0 stores -1.
        ASSERT_EQ(s.GetCount(CR3dDetailDlg::IDC_BOOKMARK), 2);
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 0), "(default)");
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 1), "North");
        EXPECT_EQ(s.GetSelection(CR3dDetailDlg::IDC_BOOKMARK), 0) << "the default camera";
        s.Select(CR3dDetailDlg::IDC_BOOKMARK, 1);
        s.Ok();
    });
    EXPECT_EQ(viewPort.bEditProperties(nullptr), 1);
    EXPECT_EQ(viewPort.m_nBookmark, 0);
    EXPECT_EQ(viewPort.m_bPictureValid, 0);
    EXPECT_EQ(viewPort.pGetShowMode()->nGetFlag(12), 1) << "the bookmark's display flags";

    // Flag 13 is not set on the bookmark. It would be lost if going back to the default camera
    // replaced the viewport's flags.
    viewPort.pGetShowMode()->vSetFlag(13, 1);
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CR3dDetailDlg::IDC_BOOKMARK), 1);
        s.Select(CR3dDetailDlg::IDC_BOOKMARK, 0);
        s.Ok();
    });
    EXPECT_EQ(viewPort.bEditProperties(nullptr), 1);
    EXPECT_EQ(viewPort.m_nBookmark, -1);
    EXPECT_EQ(viewPort.pGetShowMode()->nGetFlag(13), 1) << "the default camera leaves the flags alone";

    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_EQ(viewPort.bEditProperties(nullptr), 0);
    EXPECT_EQ(viewPort.m_nBookmark, -1);
}

// OK in a viewport's options takes the title's and the scale label's places
// and switches from the page and keeps them as the "ViewPort" defaults the
// next viewport starts from; a switch stored as anything but 1 is off.
TEST_F(ViewPortOptionsTest, OkInTheOptionsKeepsThePlacesAsTheDefaultsOfTheNextViewport)
{
    enum { SHOW_PAGE = 241, TITLE_TOP_LEFT = 2203, TITLE_BOTTOM_RIGHT = 2208, LINK_SCALE = 2210, SCALE_TOP_LEFT = 2212 };
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    const CGRect rc(0, 1000, 1000, 0);
    CRModelViewPort first(rc, rc, &m_showMode, 0);
    // A new viewport starts from the stored defaults, as `next` does below, so a known state is
    // set by hand before the dialog opens.
    first.m_nTitleLocation = 1;
    first.m_nScaleLocation = 1;
    first.m_bShowScale = 1;
    first.m_bLinkScale = 1;
    CKvTestDriver::AnswerDialog(SHOW_PAGE, [](CKvDialogScript& s) {
        // The script answers to the first page's dialog id; the controls clicked below belong to
        // the options page, so its tab must be selected first.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1)) << "the options are the second page";
        s.Click(TITLE_BOTTOM_RIGHT);
        // Comes before the click on a scale radio, because those radios are disabled while the
        // label is linked.
        s.Click(LINK_SCALE);
        s.Click(SCALE_TOP_LEFT);
        s.Ok();
    });
    ASSERT_TRUE(first.bEditOptions());
    EXPECT_EQ(first.m_nTitleLocation, TITLE_BOTTOM_RIGHT - TITLE_TOP_LEFT);
    EXPECT_EQ(first.m_nScaleLocation, 0);
    EXPECT_EQ(first.m_bShowScale, 1);
    EXPECT_EQ(first.m_bLinkScale, 0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // A fallback of -1 tells a missing key from a stored 0, which two of these keys hold.
    EXPECT_EQ(iGetProfileInt("ViewPort", "TitleLocation", -1, strIni), 5);
    EXPECT_EQ(iGetProfileInt("ViewPort", "ScaleLocation", -1, strIni), 0);
    EXPECT_EQ(iGetProfileInt("ViewPort", "ShowScale", -1, strIni), 1);
    EXPECT_EQ(iGetProfileInt("ViewPort", "LinkScale", -1, strIni), 0);

    CRModelViewPort next(rc, rc, &m_showMode, 0);
    EXPECT_EQ(next.m_nTitleLocation, 5);
    EXPECT_EQ(next.m_nScaleLocation, 0);
    EXPECT_EQ(next.m_bShowScale, 1);
    EXPECT_EQ(next.m_bLinkScale, 0);

    // Written past the dialog, which leaves 1 or 0 here, to see how the constructor takes another
    // non-zero number.
    bWriteProfileInt("ViewPort", "ShowScale", 2, strIni);
    bWriteProfileInt("ViewPort", "LinkScale", 1, strIni);
    CRModelViewPort edited(rc, rc, &m_showMode, 0);
    EXPECT_EQ(edited.m_bShowScale, 0) << "2 is not 1";
    EXPECT_EQ(edited.m_bLinkScale, 1);
}

// The page's buttons open the editors of what the viewport draws: the title
// (with the text typed so far), the scale label, and one line dialog for
// all four frame lines together.
TEST_F(ViewPortOptionsTest, ThePagesButtonsEditTheTitleTheScaleLabelAndAllFourFrameLines)
{
    enum { TITLE = 2200, TITLE_PROPERTIES = 2201, BORDER = 2202, SCALE_PROPERTIES = 2218 };
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    CRViewPort viewPort(CGRect(0, 1000, 1000, 0), &m_showMode);
    viewPort.m_bShowScale = 1;
    // Stays as it is if the title editor never opens, and the search for the typed text then
    // fails.
    CString strTitleInEditor = "not opened";
    short nChosen = -1;
    CRViewPortOptions page(&viewPort, false);
    CPropertySheet sheet("Drawing preferences");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(CRViewPortOptions::IDD, [&](CKvDialogScript& s) {
        s.SetText(TITLE, "Attic");
        // Queued from inside the page's script, right before the click that opens the nested
        // dialog.
        CKvTestDriver::AnswerDialog(RichTextDialog::IDD, [&](CKvDialogScript& t) {
            // Read while the editor is open and the sheet is not yet closed: the typed text must
            // already have reached the title by then.
            strTitleInEditor = viewPort.m_title.m_strRtf;
            t.Ok();
        });
        s.Click(TITLE_PROPERTIES);
        // Cancel is enough here, since the count of dialogs shown proves that the button opened
        // the editor.
        CKvTestDriver::AnswerDialog(RichTextDialog::IDD, [](CKvDialogScript& t) { t.Cancel(); });
        s.Click(SCALE_PROPERTIES);
        CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [&](CKvDialogScript& t) {
            ASSERT_TRUE(t.Select(CRLineDlg::IDC_THICKNESS, 2));
            t.Ok();
        });
        s.Click(BORDER);
        nChosen = viewPort.m_aFrameLines.pGetLine(0)->m_nThickness;
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_NE(strTitleInEditor.Find("Attic"), -1) << "the editor edits the title as typed";
    const std::vector<UINT>& aShown = CKvTestDriver::DialogsShown();
    EXPECT_EQ(std::count(aShown.begin(), aShown.end(), UINT(RichTextDialog::IDD)), 2) << "title and scale label";
    EXPECT_NE(nChosen, 0) << "another thickness was chosen";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(viewPort.m_aFrameLines.pGetLine(i)->m_nThickness, nChosen) << i;
}
} // namespace kv_viewportoptionstest
