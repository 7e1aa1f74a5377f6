// The small question and notice dialogs: when they show at all, their
// controls, the answers they return and where they remember the choice.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "project/RConfirmDlg.h"
#include "project/ROverlapDlg.h"
#include "project/RZqpImpSettingsDlg.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Puts the flags that gate the confirmation dialog into a known state and owns the trusses handed
// to it. The trusses live as long as the fixture, so raw pointers to them stay good through a
// whole test.
class ConfirmDialogsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // ConfirmationIsSkippedWithItsFlagOff shows that one of these flags being off is enough to
        // keep a kind's dialog from opening. They are all turned on here so that the scripted
        // answers in the other tests get a dialog to act on.
        for (int nFlag : {1, 2, 8})
            CRAppFlags::pInstance()->vSet(nFlag, true);
    }
    static int Ini(const char* pszKey, const char* pszSection = "Confirm")
    {
        // The fallback of -1 marks a key that was never written, which a stored 0 could not be
        // told from otherwise.
        return iGetProfileInt(pszSection, pszKey, -1, CKapApp::strGetIniPath(TRUE));
    }
    CRTruss* Truss(int nFamily, int nVariant)
    {
        // Each truss has its own allocation, so a pointer returned earlier stays valid when a
        // later call makes the vector grow.
        m_trusses.push_back(std::make_unique<CRTruss>());
        m_trusses.back()->m_Type.m_nFamily = nFamily;
        m_trusses.back()->m_Type.m_nVariant = nVariant;
        return m_trusses.back().get();
    }
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

// The project the dialogs see as the active one, for the test's length.
struct SActiveDoc
{
    // Declare it after the document: locals are destroyed in reverse order, so the forced pointer
    // is cleared before the document it points to is gone. That also holds when a failed ASSERT
    // leaves the test early.
    explicit SActiveDoc(CKapDoc* pDoc) { vSetForcedDoc(pDoc); }
    ~SActiveDoc() { vSetForcedDoc(nullptr); }
};

// The dialog manager's reply carries the button's id in the low word and a marker in the high
// word, so only the low word can be compared with IDYES or IDNO.
int DefaultButton(CKvDialogScript& s) { return LOWORD(static_cast<CDialog*>(s.GetDialog())->GetDefID()); }

TEST_F(ConfirmDialogsTest, ConfirmationIsSkippedWithItsFlagOff)
{
    // Each kind has a flag of its own: kind 0 looks at flag 8, kind 1 at flag 2 and kind 2 at flag
    // 1.
    struct
    {
        int nKind, nFlag;
    } cases[] = {{0, 8}, {1, 2}, {2, 1}};
    for (const auto& c : cases) {
        CRAppFlags::pInstance()->vSet(c.nFlag, false);
        CRConfirmDlg dlg({}, c.nKind);
        EXPECT_EQ(dlg.DoModal(), IDNO) << c.nKind;
        // Turned on again so that the next case runs with only its own flag off.
        CRAppFlags::pInstance()->vSet(c.nFlag, true);
    }
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(ConfirmDialogsTest, NoIsRememberedAsTheNextDefaultAndYesStoresTheBoxes)
{
    CKapDoc doc;
    doc.m_strJobFolder = "C:\\Jobs\\P1";
    std::filesystem::create_directories(DrivePath("c/Jobs/P1"));
    SActiveDoc active(&doc);
    // Only valleys are present: the infill box is disabled but still stored.
    const std::vector<CRTruss*> aTrusses = {Truss(0, 0), Truss(0, 4)};

    // The answer has to be registered before DoModal, which returns only when the dialog closes;
    // the script runs while it is open.
    CKvTestDriver::AnswerDialog(456, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("KapViewer"));
        EXPECT_EQ(s.GetText(1300), CString("Confirm each truss?"));
        EXPECT_FALSE(s.IsEnabled(1452));
        EXPECT_TRUE(s.IsEnabled(1453));
        EXPECT_EQ(s.GetCheck(1452), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(1453), UINT(BST_CHECKED));
        EXPECT_EQ(DefaultButton(s), IDYES);
        // 7 is IDNO.
        s.Click(7);
    });
    CRConfirmDlg first(aTrusses, 1);
    EXPECT_EQ(first.DoModal(), IDNO);
    // The default is stored as 1 for No and 0 for Yes. This is what makes the second dialog open
    // with No as its default button.
    EXPECT_EQ(Ini("DesignDefault"), 1);
    // Kind 1 writes only under its own names, so this key is still absent.
    EXPECT_EQ(Ini("AutoNewDefault"), -1);

    CKvTestDriver::AnswerDialog(456, [](CKvDialogScript& s) {
        EXPECT_EQ(DefaultButton(s), IDNO);
        // The box starts out checked, so one click clears it, and the Yes that follows stores
        // DesignValley=0.
        s.Click(1453);
        s.Click(6);
    });
    CRConfirmDlg second(aTrusses, 1);
    // Yes (6) comes back as IDOK, while No came back as IDNO.
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(Ini("DesignDefault"), 0);
    EXPECT_EQ(Ini("DesignValley"), 0);
    EXPECT_EQ(Ini("DesignInfill"), 1);
    // Valley state first, then infill.
    EXPECT_EQ(strGetProfileString("General", "Confirm", "", "C:\\Jobs\\P1\\general.zqi"), CString("0,1"));

    CKvTestDriver::AnswerDialog(456, [](CKvDialogScript& s) {
        EXPECT_EQ(DefaultButton(s), IDYES);
        EXPECT_EQ(s.GetCheck(1453), UINT(BST_UNCHECKED));
        s.Cancel();
    });
    // Shows the values stored by the second dialog being read back: Yes is the default again and
    // the valley box opens unchecked. Cancelling leaves the stored box as it was.
    CRConfirmDlg third(aTrusses, 1);
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    EXPECT_EQ(Ini("DesignValley"), 0);
}

TEST_F(ConfirmDialogsTest, InfillTrussesEnableTheirBoxAndEachKindHasItsKeys)
{
    // The opposite of the valley case: family 5 with variant 1 enables box 1452 and leaves 1453
    // disabled.
    const std::vector<CRTruss*> aTrusses = {Truss(5, 1)};
    CKvTestDriver::AnswerDialog(456, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(1452));
        EXPECT_FALSE(s.IsEnabled(1453));
        s.Click(1452);
        s.Click(6);
    });
    CRConfirmDlg dlg(aTrusses, 2);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Ini("MacDsgInfill"), 0);
    // The disabled valley box was never clicked, yet its checked state is stored along with the
    // infill box that was cleared.
    EXPECT_EQ(Ini("MacDsgValley"), 1);
    EXPECT_EQ(Ini("MacDsgDefault"), 0);
    // Kind 2 uses the MacDsg names, so the Design names of kind 1 must stay unwritten.
    EXPECT_EQ(Ini("DesignInfill"), -1);
}

TEST_F(ConfirmDialogsTest, InfoDialogStoresItsBoxAndStaysAwayOnceChecked)
{
    CKvTestDriver::AnswerDialog(344, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Roof"));
        EXPECT_EQ(s.GetText(1300), CString("Look at the valleys"));
        EXPECT_EQ(s.GetText(1299), CString("Confirm each truss?"));
        EXPECT_EQ(s.GetCheck(1299), UINT(BST_UNCHECKED));
        s.Ok();
    });
    CRInfoDialog unchecked(CString("Hints"), CString("Valleys"));
    unchecked.vSetMessage(CString("Look at the valleys"));
    // The first id supplies the text of the box and the second the window caption: 63018 is
    // "Confirm each truss?" and 62417 is "Roof".
    unchecked.vSetCaptions(63018, 62417);
    EXPECT_EQ(unchecked.DoModal(), IDOK);
    // An unticked box is stored as 0 rather than left out, and a stored 0 lets the next dialog
    // with the same section and key open.
    EXPECT_EQ(Ini("Valleys", "Hints"), 0);

    CKvTestDriver::AnswerDialog(344, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("KapViewer"));
        EXPECT_EQ(s.GetText(1300), CString("Confirm each truss?"));
        s.Click(1299);
        s.Ok();
    });
    // No captions are set this time, so the window falls back to the program's name. The message
    // is given as a string id instead of text.
    CRInfoDialog checked(CString("Hints"), CString("Valleys"));
    checked.vSetMessage(63018);
    EXPECT_EQ(checked.DoModal(), IDOK);
    EXPECT_EQ(Ini("Valleys", "Hints"), 1);

    CRInfoDialog again(CString("Hints"), CString("Valleys"));
    // With 1 stored, DoModal returns 0 without opening anything, which is neither IDOK nor
    // IDCANCEL. The count of two dialogs below confirms it.
    EXPECT_EQ(again.DoModal(), 0);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), size_t(2));
}

TEST_F(ConfirmDialogsTest, OverlapChoiceReturnsItsButtonAndTheBoxForFurtherOverlaps)
{
    // The dialog returns the id of the button clicked. The last case ticks the box and then
    // cancels, and the tick must not count.
    struct
    {
        const char* pszName;
        int nFurther;
        int nButton;
        bool bTick;
        INT_PTR nResult;
        int bForAll;
    } cases[] = {
        {"move for the next three", 3, 2284, true, 2284, 1},
        {"delete this one", 2, 2285, false, 2285, 0},
        {"no further overlaps hide the box", 0, 2285, false, 2285, 0},
        {"cancel", 1, IDCANCEL, true, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::AnswerDialog(631, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1180), CString("Wall overlaps wall"));
            EXPECT_EQ(s.IsVisible(1454), c.nFurther > 0);
            if (c.nFurther == 3)
                EXPECT_EQ(s.GetText(1454), CString("Do this for the next 3 overlaps."));
            if (c.bTick)
                s.Click(1454);
            // The button ends the dialog, so the box has to be ticked before it.
            s.Click(c.nButton);
        });
        CROverlapDlg dlg(c.nFurther, "Wall overlaps wall");
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.m_bForAll, c.bForAll);
    }
}

TEST_F(ConfirmDialogsTest, ImportSettingsComeFromAndGoToTheProject)
{
    CKapDoc doc;
    SActiveDoc active(&doc);
    // The three numbers are the project's slots behind the boxes: 273 for 1978, 274 for 1979 and
    // 275 for 1454.
    doc.pGetCommon()->vSetInt(273, 1);
    doc.pGetCommon()->vSetInt(274, 0);
    doc.pGetCommon()->vSetInt(275, 0);
    SZqpImpSettings settings;
    vLoadZqpImpSettings(settings);
    EXPECT_EQ(settings.bKeepMark, 1);

    CKvTestDriver::AnswerDialog(3026, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Importing: T12.zqp"));
        EXPECT_EQ(s.GetCheck(1978), UINT(BST_CHECKED));
        s.Click(1978);
        s.Click(1979);
        s.Cancel();
    });
    // Both boxes are changed before Cancel, and neither the project nor the settings may take the
    // change over. The next dialog relies on this, as it starts from the same settings.
    CRZqpImpSettingsDlg cancelled(settings, "T12.zqp");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(doc.nGetCommonInt(273), 1);
    EXPECT_EQ(doc.nGetCommonInt(274), 0);

    CKvTestDriver::AnswerDialog(3026, [](CKvDialogScript& s) {
        s.Click(1978);
        s.Click(1979);
        s.Click(1454);
        s.Ok();
    });
    // Starting from 1, 0 and 0, one click on each box gives 0, 1 and 1. OK writes these to the
    // project and also to the caller's settings, which the last check reads.
    CRZqpImpSettingsDlg accepted(settings, "T12.zqp");
    EXPECT_EQ(accepted.DoModal(), IDOK);
    EXPECT_EQ(doc.nGetCommonInt(273), 0);
    EXPECT_EQ(doc.nGetCommonInt(274), 1);
    EXPECT_EQ(doc.nGetCommonInt(275), 1);
    EXPECT_EQ(settings.bDontShowAgain, 1);
}

} // namespace
