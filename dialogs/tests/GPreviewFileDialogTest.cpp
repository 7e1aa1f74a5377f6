// The open dialog with preview: which file or folder reaches the preview
// object as the user moves through the dialog, the design-code line, the
// preview switch, and fitting a picture into a box.
#include "ControlTestSupport.h"

#include "dialogs/GPreviewFileDialog.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <string>
#include <vector>

namespace {

// Dialog 518 is the child with the frame and the text of the preview part. Its frame is 20 high
// here, but the drawing test expects pictures 136 high, so the height drawn in doesn't come from
// this template.
const char* kPreviewScript = R"(
dialog 970 "" child
end
dialog 518 "" child
  picture 1521 frame width 117 height 20
  text 1119 ""
end
strings
  61932 "Code: "
  62654 "Directories"
  62657 "System"
  62658 "Project"
  62660 "Template"
  64617 "&Preview"
  65412 "&Customize..."
end
)";

// Records what the dialog asks of it; a project file "has" design code 3.
class RecordingPreview : public CAbstractPreview
{
public:
    // Calls in the order they arrive. The tests copy the log at a chosen moment and clear it
    // before the next step, so that a copy covers one user action.
    std::vector<std::string> m_calls;
    // Zero stands for no design code. The dialog's information text follows this value: with 3 the
    // tests expect "Code:  [UK]", with 0 an empty text.
    uint16_t m_nCode = 0;
    void vClear() override { m_calls.push_back("clear"); }
    void vSetFile(const CString& strPath) override
    {
        m_calls.push_back("file:" + std::string(strPath));
        // Right(4) of "C:\job\Shed.kqp" is ".kqp", which gives 3, and letter case doesn't matter.
        // An empty path yields an empty string here, so a call with no file resets the code to 0.
        m_nCode = strPath.Right(4).CompareNoCase(".kqp") == 0 ? 3 : 0;
    }
    void vSetFolder(const CString& strPath) override
    {
        m_calls.push_back("folder:" + std::string(strPath));
        // A folder gets a code whatever its name, so a folder selection can also fill the
        // information text.
        m_nCode = 3;
    }
    void vDraw(CDC*, int, int, int nWidth, int nHeight, int nPicture) override
    {
        // Picture number, then the size of the area offered, as in "0:115x136". The position is
        // left out, so the tests don't depend on where the frames stand.
        m_draws.push_back(std::to_string(nPicture) + ":" + std::to_string(nWidth) + "x" + std::to_string(nHeight));
    }
    std::vector<std::string> m_draws;
    uint16_t nGetDesignCode() override { return m_nCode; }
};

// A click on an entry of the dialog's file list: the only entry selected.
void ClickEntry(CKvDialogScript& s, const char* pszText)
{
    // The cast is unchecked: control 1121 has to be the file list itself.
    auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1121));
    int nFound = -1;
    // Finds the index by the text of the first column. Names in one folder are unique, so going on
    // after a match does no harm.
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (pList->GetItemText(i, 0) == pszText)
            nFound = i;
    // A fatal assertion leaves this helper but not the calling test, which goes on and fails again
    // on its recorded calls.
    ASSERT_GE(nFound, 0) << pszText;
    // The old selection goes first, so two entries are never selected together. These state
    // changes can notify the dialog too, so one click may log more than one call; that is why the
    // tests look at the last one.
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (i != nFound)
            pList->SetItemState(i, 0, LVIS_SELECTED);
    // Selection and focus are set in one step, as a mouse click does.
    pList->SetItemState(nFound, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A shell link holding only a local base path, as Windows writes one.
std::string ShellLinkTo(const std::string& strTarget)
{
    // Appends a number with its lowest byte first: 0x4C becomes 4C 00 00 00. Shifting keeps the
    // result independent of the byte order of the machine.
    auto u32 = [](std::string& s, uint32_t n) {
        for (int i = 0; i < 4; ++i)
            s += char((n >> (8 * i)) & 0xFF);
    };
    std::string s;
    u32(s, 0x4C);
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    // The length is passed because the bytes contain zeros, at which a plain C string append would
    // stop.
    s.append(reinterpret_cast<const char*>(clsid), 16);
    u32(s, 0x2);
    // Fills the rest of the header with zeros up to 76 bytes, the size its first field announces.
    // The link information must start exactly there.
    s.resize(0x4C, '\0');
    std::string volume;
    for (uint32_t n : {0x11u, 3u, 0x1234u, 0x10u})
        u32(volume, n);
    // An empty label. It makes the block 4 * 4 + 1 = 17 bytes long, which is the 0x11 written as
    // its first number.
    volume += '\0';
    // Offsets count from the start of the information block, whose seven numbers take 28 bytes
    // (0x1C). The path therefore starts at 28 + 17 = 45; for the 11 characters of C:\job\Barn the
    // suffix is at 45 + 11 + 1 = 57 and the whole block is 58 bytes long.
    const uint32_t nBase = 0x1C + uint32_t(volume.size());
    const uint32_t nSuffix = nBase + uint32_t(strTarget.size()) + 1;
    std::string info;
    for (uint32_t n : {nSuffix + 1, 0x1Cu, 0x1u, 0x1Cu, nBase, 0u, nSuffix})
        u32(info, n);
    // The first zero ends the base path, the second is the empty suffix that nSuffix points at.
    // Leaving one out would make the announced size wrong.
    return s + info + volume + strTarget + '\0' + '\0';
}

// Calling back() on an empty vector is undefined, so an empty log gives a text that no recorded
// call can equal.
std::string LastCall(const std::vector<std::string>& v) { return v.empty() ? std::string("<none>") : v.back(); }

class GPreviewFileDialogTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the script, the drive paths and the settings file
        // written below are used on top of it.
        ControlScriptTest::SetUp();
        UseScript("previewdlg", kPreviewScript);
        // Barn has the same name as the project inside it, so the tests can tell the folder from
        // the file by the recorded prefix and path.
        std::filesystem::create_directories(DrivePath("c/job/Barn"));
        WriteHostFile(DrivePath("c/job/Barn/Barn.kqp"), "x");
        WriteHostFile(DrivePath("c/job/Shed.kqp"), "x");
        WriteHostFile(DrivePath("c/job/Shed.kqz"), "x");
        WriteAppIni("[Directories]\r\nProject=C:\\job\\\r\n");
    }
    // The dialogs hold a pointer to this object. As a member of the fixture it outlives the dialog
    // that each test creates on its stack.
    RecordingPreview m_preview;
};

TEST_F(GPreviewFileDialogTest, SelectionsReachThePreviewAsFilesFoldersOrNothing)
{
    CGPreviewFileDialog dlg(&m_preview, TRUE, "kqp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                            "Projects (*.kqp;*.kqz)|*.kqp;*.kqz||");
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::vector<std::string> aAfterOpen, aAfterFile, aAfterArchive, aAfterFolder;
    CString strInfoFile, strInfoArchive;
    // The answer is registered before DoModal, which runs it while the dialog is open. It captures
    // locals by reference, which works because DoModal returns before they go out of scope.
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        aAfterOpen = m_preview.m_calls;  // opening is a folder change
        m_preview.m_calls.clear();
        ClickEntry(s, "Shed.kqp");
        aAfterFile = m_preview.m_calls;
        // Read at once, since the next click replaces the text. The following line checks that the
        // control shows the same text as the method returns.
        strInfoFile = dlg.strGetInfoText();
        EXPECT_EQ(s.GetText(0xFFFF), strInfoFile);
        m_preview.m_calls.clear();
        ClickEntry(s, "Shed.kqz");
        aAfterArchive = m_preview.m_calls;
        strInfoArchive = dlg.strGetInfoText();
        m_preview.m_calls.clear();
        ClickEntry(s, "Barn");
        aAfterFolder = m_preview.m_calls;
        s.Cancel();
    });
    dlg.DoModal();
    // The whole log is compared here: opening makes exactly one call, vSetFile with an empty path,
    // and doesn't use vClear.
    EXPECT_EQ(aAfterOpen, (std::vector<std::string> {"file:"}));
    EXPECT_EQ(LastCall(aAfterFile), "file:C:\\job\\Shed.kqp");
    // The string resource ends in one space; the second space and the bracketed part are added by
    // the dialog.
    EXPECT_EQ(strInfoFile, CString("Code:  [UK]"));
    // The archive passes the filter and can be selected, but the preview gets an empty path, so
    // the code falls to 0 and the text is empty.
    EXPECT_EQ(LastCall(aAfterArchive), "file:");
    EXPECT_EQ(strInfoArchive, CString());
    EXPECT_EQ(LastCall(aAfterFolder), "folder:C:\\job\\Barn");
}

TEST_F(GPreviewFileDialogTest, AFolderChangeClearsAndTheListingsOwnSelectionChangeLoadsNothing)
{
    CGPreviewFileDialog dlg(&m_preview, TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::vector<std::string> aAfterEnter, aAfterPick;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        // Typing the name comes before the log is cleared, so the log taken after Ok holds just
        // what the folder change causes.
        s.SetText(1152, "Barn");
        m_preview.m_calls.clear();
        s.Ok();  // a folder name opens the folder
        aAfterEnter = m_preview.m_calls;
        m_preview.m_calls.clear();
        ClickEntry(s, "Barn.kqp");
        aAfterPick = m_preview.m_calls;
        s.Cancel();
    });
    dlg.DoModal();
    // One empty file call and nothing more: filling the list with Barn's entries must not load a
    // preview by itself.
    EXPECT_EQ(aAfterEnter, (std::vector<std::string> {"file:"}));
    EXPECT_EQ(LastCall(aAfterPick), "file:C:\\job\\Barn\\Barn.kqp");
}

TEST_F(GPreviewFileDialogTest, ThePreviewSwitchSilencesSelectionsAndTheCodeLine)
{
    CGPreviewFileDialog dlg(&m_preview, TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::vector<std::string> aWhileOff, aDrawsOn, aDrawsOff;
    CString strInfoOff, strInfoOn;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Exists(1522));
        EXPECT_EQ(s.GetText(1522), CString("&Preview"));
        EXPECT_EQ(dlg.m_btnPreview.GetCheck(), BST_CHECKED);
        ClickEntry(s, "Shed.kqp");
        // Lets waiting messages, paints among them, run before the draws are cleared. Otherwise an
        // earlier paint could be counted with the one sent below.
        s.Pump();
        m_preview.m_draws.clear();
        dlg.SendMessage(WM_PAINT);
        // Two draws are expected, for pictures 0 and 1. Their 115 by 136 is a frame of 117 by 138
        // less one pixel on each side.
        aDrawsOn = m_preview.m_draws;
        s.Click(1522);
        s.Pump();
        m_preview.m_draws.clear();
        dlg.SendMessage(WM_PAINT);
        aDrawsOff = m_preview.m_draws;
        strInfoOff = s.GetText(0xFFFF);
        m_preview.m_calls.clear();
        // With the switch off this click must not reach the preview at all, not even as an empty
        // file, so the log stays empty.
        ClickEntry(s, "Barn");
        aWhileOff = m_preview.m_calls;
        s.Click(1522);
        // The code is still the 3 set by Shed.kqp, since the click on Barn made no call that could
        // change it.
        strInfoOn = s.GetText(0xFFFF);
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_TRUE(aWhileOff.empty());
    // Both pictures inside their frames, and nothing while switched off.
    EXPECT_EQ(aDrawsOn, (std::vector<std::string> {"0:115x136", "1:115x136"}));
    EXPECT_TRUE(aDrawsOff.empty());
    EXPECT_EQ(strInfoOff, CString());
    // Switched on again, the last loaded preview is shown again.
    EXPECT_EQ(strInfoOn, CString("Code:  [UK]"));
}

TEST_F(GPreviewFileDialogTest, ShortcutsReachThePreviewAsTheirTargets)
{
    // Both links are written before the dialog opens, so they are there when it reads the folder.
    WriteHostFile(DrivePath("c/job/To Barn.lnk"), ShellLinkTo("C:\\job\\Barn"));
    WriteHostFile(DrivePath("c/job/To Shed.lnk"), ShellLinkTo("C:\\job\\Shed.kqp"));
    // With the filter for all files the links are listed under their full names, and ClickEntry
    // needs the .lnk ending to find them.
    CGPreviewFileDialog dlg(&m_preview, TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All (*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::string strFolder, strFile;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        ClickEntry(s, "To Barn.lnk");
        // The log isn't cleared between the two clicks; the last entry belongs to the click just
        // made.
        strFolder = LastCall(m_preview.m_calls);
        ClickEntry(s, "To Shed.lnk");
        strFile = LastCall(m_preview.m_calls);
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(strFolder, "folder:C:\\job\\Barn");
    EXPECT_EQ(strFile, "file:C:\\job\\Shed.kqp");
}

// Needs no fixture, since rcFit works on plain numbers without a dialog.
TEST(PreviewFitTest, PicturesAreFittedCentredAndNeverEnlarged)
{
    struct Case
    {
        // Lower case is the size of the picture, upper case the size of the box.
        int w, h, W, H;
        RECT rc;
    };
    RecordingPreview preview;
    // 200x100 is limited by the width: 100 * 117 / 200 = 58 high, top (138 - 58) / 2 = 40. 100x300
    // is limited by the height: 46 wide, left 35. 50x40 fits and keeps its size. An empty picture
    // must not cause a division by zero and gives an empty rectangle at the centre, 58,69. Halves
    // are cut off.
    const Case cases[] = {
        {200, 100, 117, 138, {0, 40, 117, 98}},
        {100, 300, 117, 138, {35, 0, 81, 138}},
        {50, 40, 117, 138, {33, 49, 83, 89}},
        {0, 0, 117, 138, {58, 69, 58, 69}},
    };
    for (const Case& c : cases) {
        const RECT rc = preview.rcFit(c.w, c.h, c.W, c.H);
        EXPECT_EQ(rc.left, c.rc.left) << c.w << "x" << c.h;
        EXPECT_EQ(rc.top, c.rc.top) << c.w << "x" << c.h;
        EXPECT_EQ(rc.right, c.rc.right) << c.w << "x" << c.h;
        EXPECT_EQ(rc.bottom, c.rc.bottom) << c.w << "x" << c.h;
    }
}

} // namespace
