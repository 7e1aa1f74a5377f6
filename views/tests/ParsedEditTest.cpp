// The numeric edit on a real dialog: rounded display over full precision,
// units, decimal commas, limits with their warning, slopes, lists, the spin
// button and the refusal of characters outside the field's classes.
#include <gtest/gtest.h>

#include "loads/RUnit.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "views/ParsedEdit.h"

#include <functional>
#include <string>

namespace {

// Edit 9703 exists so that the focus has somewhere to go when it leaves the numeric field. String
// 63157 holds three texts divided by line breaks: lower limit, upper limit and both. In the raw
// literal the \n stays a backslash and an n, left for the script loader to read.
const char* kParsedScript = R"kvr(
dialog 9701 "Numbers"
  edit 9702
  edit 9703
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
strings
  63157 "The value must be greater than or equal to %.0f.\nThe value must be less than or equal to %.0f.\nThe value must be between %.0f and %.0f."
end
)kvr";

// Counts the refusals the field reports; answering -1 keeps it quiet.
class NumbersDlg : public CDialog
{
public:
    NumbersDlg() : CDialog(9701) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The base class call comes first so that the dialog is set up before edit 9702 is taken
        // over. m_nAllow is read here once, so a test must set it before DoModal.
        m_edit.bSubclassEdit(9702, this, m_nAllow);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The control id is in the low word of wParam and the notification code in the high word.
        // A refusal is counted and ends here; every other command goes on to CDialog.
        if (LOWORD(wParam) == 9702 && HIWORD(wParam) == CParsedEdit::EN_INVALIDCHAR) {
            ++m_nRefused;
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    WORD m_nAllow = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
    CParsedEdit m_edit;
    int m_nRefused = 0;
};

class ParsedEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script is loaded by the first test that gets here, and the handle is kept for the
        // later tests of the same process.
        static HINSTANCE s_hModule = nullptr;
        if (!s_hModule) {
            char err[256] = {};
            s_hModule = KvLoadResourceScript("parsededit", kParsedScript, err, sizeof(err));
            ASSERT_NE(s_hModule, nullptr) << err;
        }
        // The handle in use before is kept so that TearDown can put it back; the dialog template
        // and the limit texts are looked up through the current one.
        m_hOld = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hModule);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        // Whatever the driver recorded as unexpected during the test makes it fail, even if the
        // test's own checks passed.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        AfxSetResourceHandle(m_hOld);
    }
    // Runs the dialog with the field made of the given classes.
    void Run(WORD nAllow, const std::function<void(NumbersDlg&, CKvDialogScript&)>& fn)
    {
        // Each run gets a new dialog, so the refusal count starts at 0 and no limit, unit or value
        // carries over from an earlier case.
        NumbersDlg dlg;
        dlg.m_nAllow = nAllow;
        // fn runs inside DoModal, after OnInitDialog has attached the field. An ASSERT that fails
        // in fn returns from fn alone, so the Cancel after it still closes the dialog and DoModal
        // returns.
        CKvTestDriver::AnswerDialog(9701, [&](CKvDialogScript& s) {
            fn(dlg, s);
            s.Cancel();
        });
        dlg.DoModal();
    }
    // The cast to BYTE matters for letters above 127: where char is signed, '\xe4' is negative and
    // would widen to a huge WPARAM instead of 228. SendMessage returns after the field has handled
    // the character, so its effect can be checked at once.
    static void Type(CParsedEdit& e, char ch) { e.SendMessage(WM_CHAR, WPARAM(BYTE(ch)), 1); }
    // Focus moves to the other edit, as a user tabbing on.
    static void Leave(CKvDialogScript& s, CParsedEdit& e)
    {
        // The field must hold the focus first; otherwise moving it to 9703 would not make the
        // field lose it, and the work done on leaving would not run.
        e.SetFocus();
        ::SetFocus(::GetDlgItem(s.m_hDlg, 9703));
    }
    HINSTANCE m_hOld = nullptr;
};

const WORD kNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;

// These are plain text functions, so no dialog or fixture is needed.
TEST(NumberTextTest, RoundingAndSlopeTexts)
{
    struct Case
    {
        const char* pszIn;
        // The largest and smallest number of decimals. Zeros are filled in up to the smallest
        // only: "1.2" with 2 and 2 gives "1.20", while "12.5" with 2 and 0 stays "12.5". Halves go
        // away from zero, as 2.5 to 3 and -2.5 to -3. 0.285 has no exact binary form and must
        // still give 0.29, and a negative value that rounds to nothing loses its sign.
        int nMost, nFewest;
        const char* pszOut;
    } cases[] = {
        {"2.5", 0, 0, "3"},      {"-2.5", 0, 0, "-3"},   {"0.1", 3, 1, "0.1"},      {"1.2", 2, 2, "1.20"},
        {"1e-8", 3, 0, "0"},     {"1234.5678", 2, 0, "1234.57"}, {"12.5", 2, 0, "12.5"}, {"-0.0001", 2, 0, "0"},
        {"7", 20, 0, "7"},       {"100", 1, 0, "100"},     {"450.125", 2, 0, "450.13"}, {"0.285", 2, 0, "0.29"},
    };
    for (const Case& c : cases) {
        CString s;
        vRoundNumberString(c.pszIn, s, c.nMost, c.nFewest);
        EXPECT_EQ(s, CString(c.pszOut)) << c.pszIn << " " << c.nMost;
    }
    CString s;
    vFormatDouble(2.5, s, 4, 0);
    EXPECT_EQ(s, CString("2.5"));
    vFormatDouble(1e-9, s, 4, 0);
    EXPECT_EQ(s, CString("0"));

    // The answer is 1 when the text was a slope and has been replaced by its angle in degrees, 0
    // when it is no slope, and 2 when it is a slope that gives no angle, which leaves the text
    // alone. "1/2" becomes atan(0.5) = 26.565051 and "25%" becomes atan(0.25) = 14.036243.
    CString strPitch = "1/2";
    EXPECT_EQ(nParsePitchText(strPitch), 1);
    EXPECT_NEAR(atof(strPitch), 26.565051, 1e-6);
    strPitch = "25%";
    EXPECT_EQ(nParsePitchText(strPitch), 1);
    EXPECT_NEAR(atof(strPitch), 14.036243, 1e-6);
    strPitch = "3/0";
    EXPECT_EQ(nParsePitchText(strPitch), 2);
    EXPECT_EQ(strPitch, CString("3/0"));
    strPitch = "45";
    EXPECT_EQ(nParsePitchText(strPitch), 0);
}

TEST_F(ParsedEditTest, ShowsRoundedAndReadsFullPrecisionUntilTyped)
{
    Run(kNumber, [](NumbersDlg& d, CKvDialogScript& s) {
        // The field shows two decimals but keeps the number it was given. Reading it back without
        // typing must not lose digits, or opening and closing a dialog would change the stored
        // data.
        d.m_edit.vSetValue(1234.5678, 2);
        EXPECT_EQ(s.GetText(9702), CString("1234.57"));
        EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 1234.5678);
        double dValue = 0;
        EXPECT_TRUE(d.m_edit.bGetValue(dValue));
        EXPECT_DOUBLE_EQ(dValue, 1234.5678);
        EXPECT_EQ(s.GetText(9702), CString("1234.57"));

        // A keystroke makes the display what the field means.
        Type(d.m_edit, '1');
        // The number expected is the shown 1234.57 and no longer 1234.5678: the keystroke made the
        // field let go of the value kept behind the display.
        EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 1234.57);

        // An emptied field reads as empty, not as its earlier value.
        d.m_edit.vSetValue(5.123, 1);
        // The backspace counts as typing and drops the kept 5.123, so that the emptied text
        // decides what is read.
        Type(d.m_edit, '\b');
        s.SetText(9702, "");
        EXPECT_FALSE(d.m_edit.bGetValue(dValue));

        // A comma is read as a decimal point but left as typed; the text is rewritten with a point
        // when vNormalize is called.
        s.SetText(9702, "12,5");
        EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 12.5);
        EXPECT_EQ(s.GetText(9702), CString("12,5"));
        d.m_edit.vNormalize(1);
        EXPECT_EQ(s.GetText(9702), CString("12.5"));

        // vSetText keeps the whole number behind the rounded display, as vSetValue does.
        // vNormalize then writes it out in full, so its argument of 1 does not cut 3.14159 down to
        // one decimal.
        d.m_edit.vSetText("3,14159", 2);
        EXPECT_EQ(s.GetText(9702), CString("3.14"));
        EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 3.14159);
        d.m_edit.vNormalize(1);
        EXPECT_EQ(s.GetText(9702), CString("3.14159"));

        // An unchanged value is not written again (the display stays).
        d.m_edit.vSetValue(2.0 / 3.0, 3);
        // Had the equal value been written again with one decimal, the field would now show 0.7. A
        // different value is written: 0.25 with one decimal gives 0.3.
        d.m_edit.vUpdateValue(2.0 / 3.0, 1);
        EXPECT_EQ(s.GetText(9702), CString("0.667"));
        d.m_edit.vUpdateValue(0.25, 1);
        EXPECT_EQ(s.GetText(9702), CString("0.3"));
    });
}

TEST_F(ParsedEditTest, UnitsConvertBothWays)
{
    CRUnit unit; // loads shown in kN/m², stored in N/m²
    Run(kNumber, [&](NumbersDlg& d, CKvDialogScript& s) {
        d.m_edit.vSetUnit(&unit, CRUnit::QUANTITY_DEAD_LOAD);
        // Values go in and come out in the stored unit, and only the text is in the shown one:
        // 1500 N/m² appears as 1.5, and the typed 0,25 reads as 250.
        d.m_edit.vSetValue(1500, 2);
        EXPECT_EQ(s.GetText(9702), CString("1.5"));
        EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 1500);
        s.SetText(9702, "0,25");
        EXPECT_DOUBLE_EQ(d.m_edit.dParseText(), 250);
    });
}

TEST_F(ParsedEditTest, LimitsCorrectTheValueAndSayWhichRange)
{
    // A value out of range is replaced by the limit it crossed, so 20 with limits 100 and 500
    // becomes 100. The wording depends on which limits are set, not on which one was crossed.
    struct Case
    {
        const char* pszName;
        bool bMin, bMax;
        const char* pszTyped;
        const char* pszShown;
        const char* pszMessage;
    } cases[] = {
        {"below a lower limit", true, false, "50", "100", "The value must be greater than or equal to 100."},
        {"above an upper limit", false, true, "900", "500", "The value must be less than or equal to 500."},
        {"outside both", true, true, "20", "100", "The value must be between 100 and 500."},
        {"inside both", true, true, "250", "250", nullptr},
    };
    for (const Case& c : cases) {
        // Clears the recorded message boxes, so that the count after the run belongs to this case
        // alone.
        CKvTestDriver::Reset();
        Run(kNumber, [&](NumbersDlg& d, CKvDialogScript& s) {
            if (c.bMin)
                d.m_edit.vSetMin(100, FALSE);
            if (c.bMax)
                d.m_edit.vSetMax(500, FALSE);
            s.SetText(9702, c.pszTyped);
            // The answer has to be waiting before the focus moves, because the warning opens while
            // the field is being left.
            if (c.pszMessage)
                CKvTestDriver::AnswerMessageBox(c.pszMessage, IDOK);
            Leave(s, d.m_edit);
            EXPECT_EQ(s.GetText(9702), CString(c.pszShown)) << c.pszName;
        });
        const auto& boxes = CKvTestDriver::MessageBoxes();
        // An ASSERT, since boxes[0] is read next and must exist.
        ASSERT_EQ(boxes.size(), c.pszMessage ? 1u : 0u) << c.pszName;
        if (c.pszMessage) {
            EXPECT_EQ(boxes[0].strText, CString(c.pszMessage));
            EXPECT_EQ(boxes[0].nType & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
    }
    // A lower limit never goes above the upper one.
    Run(kNumber, [&](NumbersDlg& d, CKvDialogScript&) {
        // With the upper limit at 10, asking for a lower limit of 20 leaves dMin at 10, so the
        // range cannot turn inside out.
        d.m_edit.vSetMax(10, FALSE);
        d.m_edit.vSetMin(20, FALSE);
        EXPECT_DOUBLE_EQ(d.m_edit.dMin, 10);
    });
}

TEST_F(ParsedEditTest, SlopesBecomeAnglesOnLeaving)
{
    const WORD nPitch = kNumber | CParsedEdit::ALLOW_SLOPE;
    // "50%", "1/2" and "/2", which counts as 1/2, all mean atan(0.5) = 26.565 degrees. "1/0" and
    // "x%" give no angle: their text stays for the user to correct and one refusal is reported. A
    // plain "30" is already an angle.
    struct Case
    {
        const char* pszTyped;
        const char* pszAfter;
        int nRefusals;
    } cases[] = {
        {"50%", "26.57", 0}, {"1/2", "26.57", 0}, {"/2", "26.57", 0},
        {"1/0", "1/0", 1},   {"x%", "x%", 1},     {"30", "30", 0},
    };
    for (const Case& c : cases)
        Run(nPitch, [&](NumbersDlg& d, CKvDialogScript& s) {
            // Sets the number of decimals to two, which is why the angle appears as 26.57; the
            // field still reads as 26.565051.
            d.m_edit.vSetText("0", 2);
            s.SetText(9702, c.pszTyped);
            Leave(s, d.m_edit);
            EXPECT_EQ(s.GetText(9702), CString(c.pszAfter)) << c.pszTyped;
            EXPECT_EQ(d.m_nRefused, c.nRefusals) << c.pszTyped;
            if (c.nRefusals == 0 && CString(c.pszAfter) == "26.57")
                EXPECT_NEAR(d.m_edit.dGetValue(), 26.565051, 1e-6);
        });
    // Only one "%" or "/" may be typed.
    Run(nPitch, [&](NumbersDlg& d, CKvDialogScript& s) {
        // The sign already in the text blocks a second "%" and a "/" alike, which makes two
        // refusals. With the text back to "5" the "/" is accepted and the count stays at 2.
        s.SetText(9702, "5%");
        Type(d.m_edit, '%');
        Type(d.m_edit, '/');
        EXPECT_EQ(d.m_nRefused, 2);
        s.SetText(9702, "5");
        Type(d.m_edit, '/');
        EXPECT_EQ(d.m_nRefused, 2);
    });
}

TEST_F(ParsedEditTest, CharacterClassesDecideWhatMayBeTyped)
{
    // Each class admits its own characters and nothing near them: a number refuses "+", which has
    // the class ALLOW_PLUS. ALLOW_OTHER lets "?" into a file name but still not the point. The
    // letters above 127 are single bytes; "\xe9" is a separate literal because the 1 after it
    // would otherwise be read as part of the hex escape.
    struct Case
    {
        const char* pszName;
        WORD nAllow;
        const char* pszPassing;
        const char* pszRefused;
    } cases[] = {
        {"number", kNumber, "0123456789.-\b", "a+%,/ #"},
        {"file name", CParsedEdit::ALLOW_FILENAME, "aZ9#$_ (-\xe4\xc5", "?*/:<>|\\.\""},
        {"file name with others", CParsedEdit::ALLOW_FILENAME | CParsedEdit::ALLOW_OTHER, "?", "."},
        {"path", CParsedEdit::ALLOW_PATH, "\\a9 ", "?*:/."},
        {"letters and nordic", CParsedEdit::ALLOW_LETTERS | CParsedEdit::ALLOW_NORDIC, "xQ\xc4\xd6\xe5\xf6",
         "\xe9" "1_"},
        {"list", CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_LIST | CParsedEdit::ALLOW_PLUS, "1,+", "-."},
    };
    for (const Case& c : cases)
        Run(c.nAllow, [&](NumbersDlg& d, CKvDialogScript&) {
            for (const char* p = c.pszPassing; *p; ++p) {
                // The "x" is a marker. An accepted character empties csShown, the text last shown
                // for a kept value, while a refused one must leave it, since nothing was changed.
                d.m_edit.csShown = "x";
                Type(d.m_edit, *p);
                EXPECT_EQ(d.m_nRefused, 0) << c.pszName << " '" << *p << "'";
                EXPECT_TRUE(d.m_edit.csShown.IsEmpty()) << c.pszName;
            }
            for (const char* p = c.pszRefused; *p; ++p) {
                const int nBefore = d.m_nRefused;
                d.m_edit.csShown = "x";
                Type(d.m_edit, *p);
                EXPECT_EQ(d.m_nRefused, nBefore + 1) << c.pszName << " '" << *p << "'";
                EXPECT_EQ(d.m_edit.csShown, CString("x")) << c.pszName;
            }
        });
}

TEST_F(ParsedEditTest, ListsIntegersAndTheSpinButton)
{
    CRUnit unit;
    Run(CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_LIST,
        [&](NumbersDlg& d, CKvDialogScript& s) {
            CArray<double, double> ad;
            ad.Add(1000);
            ad.Add(2500);
            d.m_edit.vSetUnit(&unit, CRUnit::QUANTITY_DEAD_LOAD);
            // Lists appear in whole numbers: 2500 N/m² is 2.5 in the shown unit and appears as 2,
            // unlike vRoundNumberString, which takes 2.5 to 3.
            d.m_edit.vSetValues(ad);
            EXPECT_EQ(s.GetText(9702), CString("1, 2"));
            // Spaces are ignored and empty items skipped, so this text holds two numbers, 1.5 and
            // 2, which read as 1500 and 2000.
            s.SetText(9702, " 1.5, ,2 ,");
            CArray<double, double> adRead;
            EXPECT_TRUE(d.m_edit.bGetValues(adRead));
            ASSERT_EQ(adRead.GetSize(), 2);
            EXPECT_DOUBLE_EQ(adRead[0], 1500);
            EXPECT_DOUBLE_EQ(adRead[1], 2000);
            // A list is never rounded into its first number.
            d.m_edit.vSetText("1.25, 3", 0);
            EXPECT_EQ(s.GetText(9702), CString("1.25, 3"));
            // Read as one number, its first comma is a decimal comma; the
            // list itself keeps its commas when the field is normalised.
            s.SetText(9702, "2,5");
            EXPECT_DOUBLE_EQ(d.m_edit.dGetValue(), 2500);
            s.SetText(9702, "100,200");
            d.m_edit.vNormalize(1);
            EXPECT_EQ(s.GetText(9702), CString("100,200"));
        });
    Run(kNumber, [&](NumbersDlg& d, CKvDialogScript& s) {
        CArray<double, double> ad;
        ad.Add(1);
        // The array goes in with one element and comes back empty, so a caller that overlooks the
        // false answer does not work on with old numbers.
        EXPECT_FALSE(d.m_edit.bGetValues(ad));
        EXPECT_EQ(ad.GetSize(), 0);

        // -40000 is below the smallest 16-bit value, -32768. nGetShort answers 0 and sets the flag
        // instead of returning a wrapped number.
        d.m_edit.vSetInt(-40000);
        bool bOverflow = false;
        EXPECT_EQ(d.m_edit.nGetShort(bOverflow), 0);
        EXPECT_TRUE(bOverflow);
        d.m_edit.vUpdateInt(123);
        EXPECT_EQ(d.m_edit.nGetInt(), 123);

        // The spin button counts from 0 to 32767. A step past either end, or from a text that is
        // no number, leaves the text and reports one refusal.
        struct Step
        {
            const char* pszStart;
            UINT nCode;
            const char* pszAfter;
            int nRefusals;
        } steps[] = {
            {"5", SB_LINEUP, "6", 0},        {"5", SB_LINEDOWN, "4", 0}, {"32767", SB_LINEUP, "32767", 1},
            {"0", SB_LINEDOWN, "0", 1},      {"abc", SB_LINEUP, "abc", 1},
        };
        for (const Step& st : steps) {
            // All steps share one dialog and its running count, so each is judged by the
            // difference.
            const int nBefore = d.m_nRefused;
            s.SetText(9702, st.pszStart);
            // Sends what a spin button sends its field, with the direction in the low word of
            // wParam.
            d.m_edit.SendMessage(WM_VSCROLL, MAKEWPARAM(st.nCode, 0), 0);
            EXPECT_EQ(s.GetText(9702), CString(st.pszAfter)) << st.pszStart;
            EXPECT_EQ(d.m_nRefused - nBefore, st.nRefusals) << st.pszStart;
        }
    });
}

} // namespace
