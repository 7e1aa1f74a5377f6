// The font dialog answered through the test driver: what the user picks
// comes back in the LOGFONT and the getters, a cancel leaves them alone.
#include "TestApp.h"

#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs a CFontDialog modally while a script, queued with the test driver beforehand, plays the
// user by control id. Once DoModal has returned, the tests compare the dialog's font and its
// getters with the expected values, for accepted, cancelled and refused input. A separate test
// works without the driver and checks EnumFontFamiliesEx for single faces against its own list of
// all faces.
class FontDialogTest : public DriverTest
{
};

// Builds the font the dialog starts from. Zero-filling the struct also settles the bytes behind
// the face name's terminator, so the memcmp of two LOGFONTs in the test below meets no stray data.
// 12 points are 12 * 96 / 72 = 16 pixels, negative because characters are measured, not cells.
LOGFONT initialFont()
{
    LOGFONT lf{};
    lf.lfHeight = -16; // 12 points at 96 pixels to the inch
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Kv Missing Face");
    return lf;
}

TEST_F(FontDialogTest, ChosenFaceSizeAndStyleComeBackInTheLogFont)
{
    // One dialog session and what it must leave. The size is expected twice, in tenths of a point
    // and in pixels: 10.5 points are 105 and 10.5 * 96 / 72 = 14, stored as -14. The cancelled row
    // expects 0 tenths, yet the initial height -16.
    struct C
    {
        const char* name;
        std::function<void(CKvDialogScript&)> fn;
        INT_PTR nResult;
        bool bFaceFromList; // else the initial face
        int nTenths;
        LONG lHeight;
        LONG lWeight;
        bool bItalic, bUnderline;
        COLORREF clr;
    };
    const C cases[] = {
        {"FaceSizeBold",
         [](CKvDialogScript& s) {
             s.Select(1136, s.GetCount(1136) - 1);
             s.SetText(1138, "14");
             s.Select(1137, "Bold");
             s.Ok();
         },
         IDOK, true, 140, -19, FW_BOLD, false, false, RGB(0, 0, 0)},
        {"ListedSizeItalicUnderlineColour",
         [](CKvDialogScript& s) {
             s.Select(1138, "9");
             s.Select(1137, "Italic");
             s.Click(1041);
             s.Select(1139, "Navy");
             s.Ok();
         },
         IDOK, false, 90, -12, FW_NORMAL, true, true, RGB(0, 0, 128)},
        {"HalfPoint", [](CKvDialogScript& s) { s.SetText(1138, "10.5"); s.Ok(); },
         IDOK, false, 105, -14, FW_NORMAL, false, false, RGB(0, 0, 0)},
        {"Cancelled",
         [](CKvDialogScript& s) {
             s.Select(1136, 0);
             s.SetText(1138, "30");
             s.Select(1137, "Bold Italic");
             s.Cancel();
         },
         IDCANCEL, false, 0, -16, FW_NORMAL, false, false, RGB(0, 0, 0)},
    };
    for (const C& c : cases) {
        LOGFONT lf = initialFont();
        CFontDialog dlg(&lf);
        CString strListed;
        // Has to be queued before DoModal, which runs the callback from inside. strListed is
        // captured by reference, so it is filled by the time the checks after DoModal read it.
        CKvTestDriver::AnswerDialog(KV_IDD_FONTDIALOG, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1136), "Kv Missing Face") << c.name;
            EXPECT_EQ(s.GetText(1138), "12") << c.name;
            EXPECT_EQ(s.GetItemText(1137, s.GetSelection(1137)), "Regular") << c.name;
            ASSERT_GT(s.GetCount(1136), 0) << "the host lists no font families";
            strListed = s.GetItemText(1136, s.GetCount(1136) - 1);
            c.fn(s);
        });
        EXPECT_EQ(dlg.DoModal(), c.nResult) << c.name;
        LOGFONT got;
        dlg.GetCurrentFont(&got);
        CString strFace = c.bFaceFromList ? strListed : CString("Kv Missing Face");
        EXPECT_EQ(CString(got.lfFaceName), strFace) << c.name;
        EXPECT_EQ(dlg.GetFaceName(), strFace) << c.name;
        EXPECT_EQ(dlg.GetSize(), c.nTenths) << c.name;
        EXPECT_EQ(dlg.m_cf.iPointSize, c.nTenths) << c.name;
        EXPECT_EQ(got.lfHeight, c.lHeight) << c.name;
        EXPECT_EQ(dlg.GetWeight(), c.lWeight) << c.name;
        EXPECT_EQ(dlg.IsBold(), c.lWeight >= FW_BOLD) << c.name;
        EXPECT_EQ(dlg.IsItalic(), c.bItalic) << c.name;
        EXPECT_EQ(dlg.IsUnderline(), c.bUnderline) << c.name;
        EXPECT_FALSE(dlg.IsStrikeOut()) << c.name;
        EXPECT_EQ(dlg.GetColor(), c.clr) << c.name;
        EXPECT_EQ(std::memcmp(&lf, &got, sizeof(lf)) == 0, c.nResult == IDCANCEL)
            << c.name << ": OK gives a new font, Cancel the initial one";
    }
}

TEST_F(FontDialogTest, RefusesASizeThatIsNoNumberAndKeepsTheDialogOpen)
{
    LOGFONT lf = initialFont();
    CFontDialog dlg(&lf, CF_SCREENFONTS);
    // The refusal shows its message box during the script's first Ok, so the answer has to be
    // waiting before the dialog starts.
    CKvTestDriver::AnswerMessageBox("must be a number", IDOK);
    CKvTestDriver::AnswerDialog(KV_IDD_FONTDIALOG, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1041)) << "effects belong to CF_EFFECTS only";
        s.SetText(1138, "big");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1138, "20");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSize(), 200);
    EXPECT_EQ(dlg.m_cf.lpLogFont->lfHeight, -27);
}

// Asked for one face, the enumeration lists what the whole list holds of
// that face in any case of its letters, and nothing else: for every face
// the host has, its other cases, a face a letter short or long, and none.
TEST(FontEnumTest, OneFaceAskedForIsTheWholeListsEntriesOfThatFace)
{
    using Faces = std::vector<std::string>;
    // Returns the names reported for one face, in the enumeration's order and with repeats. The
    // callback captures nothing, as it must to become a plain function pointer, so the vector
    // travels through lParam.
    const auto collect = [](const char* pszFace) {
        LOGFONT lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        // Copies at most 31 characters; the zeroed last byte stays as the terminator.
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        Faces faces;
        EnumFontFamiliesEx(
            nullptr, &lf,
            [](const LOGFONT* plf, const TEXTMETRIC*, DWORD, LPARAM lParam) -> int {
                reinterpret_cast<Faces*>(lParam)->push_back(plf->lfFaceName);
                return 1;
            },
            reinterpret_cast<LPARAM>(&faces), 0);
        return faces;
    };
    const Faces all = collect("");
    ASSERT_FALSE(all.empty());
    std::vector<std::string> asked = {"Kv Missing Face", "a", "0123456789012345678901234567890"};
    for (const std::string& face : all) {
        CString strUpper(face.c_str()), strLower(face.c_str());
        asked.insert(asked.end(), {face, LPCTSTR(strUpper.MakeUpper()), LPCTSTR(strLower.MakeLower()),
                                   face.substr(0, face.size() - 1), face + "x"});
    }
    for (const std::string& strAsked : asked) {
        // A one-letter face cut by a letter is empty and names no single face.
        if (strAsked.empty())
            continue;
        // Keeps the order and the duplicates of the whole list, so the vector comparison checks
        // both.
        Faces want;
        for (const std::string& face : all)
            if (CString(face.c_str()).CompareNoCase(strAsked.c_str()) == 0)
                want.push_back(face);
        EXPECT_EQ(collect(strAsked.c_str()), want) << strAsked;
    }
}

} // namespace
