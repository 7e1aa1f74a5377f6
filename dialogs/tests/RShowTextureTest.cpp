// The texture page: pictures listed from the texture folder and applied as
// they are chosen, metal-web sets found by their representative picture,
// fill colours and transparencies applied at once, and Cancel putting back
// every value the page changed.
#include "DialogsTestSupport.h"
#include "ImageTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/RShowTexture.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the texture page in a one-page property sheet, or calls its set-finding functions directly,
// against a document and picture folder that SetUp prepares afresh for each test. The document is
// registered through vSetForcedDoc, so the page and the checks work on the same common data. Run
// queues a script and then opens the sheet; the script makes choices and reads their effect while
// the dialog is still open. What must hold after OK or Cancel is checked once Run has returned.
class ShowTextureTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        m_doc.m_strJobFolder = "C:\\tex";
        vSetForcedDoc(&m_doc);
        std::filesystem::create_directories(DrivePath("c/tex"));
        const auto grey = [](int, int) { return RGB(90, 120, 150); };
        // All eight pictures have the same size and colour, because the checks depend on their
        // names: the two wall files account for the count of 2 expected in list 1310.
        for (const char* psz : {"wall01.bmp", "wall02.bmp", "roof01.bmp", "roof02.png", "ceil01.bmp", "wood01.bmp",
                                "metalwebtrans.png", "metalwebgrey.png"})
            ASSERT_TRUE(kvimagetest::SaveImage(std::string("C:\\tex\\") + psz, 8, 8, 3, grey)) << psz;
        CRCommon* pCommon = m_doc.pGetCommon();
        // Stored in lower case, whereas a choice made on the page writes the upper-case list
        // entry. That difference lets the checks tell an untouched or restored name from a newly
        // applied one.
        for (int n : {4, 6, 8, 13})
            pCommon->vSetText(n, "wall01.bmp");
        pCommon->vSetText(5, "wall02.bmp");
        for (int n : {10, 11, 20})
            pCommon->vSetText(n, "wood01.bmp");
        pCommon->vSetText(16, "ceil01.bmp");
        pCommon->vSetText(7, "");
        // Texts 29 and 30 name members of a set, while the list shows its representative picture,
        // METALWEBTRANS.PNG.
        pCommon->vSetText(29, "_metalwebtrans_8.png");
        pCommon->vSetText(30, "_metalwebtrans_9.png");
        pCommon->vSetInt(271, 30);
        pCommon->vSetInt(272, 1);
        // The page starts from a project whose other metal-web pictures and
        // ceiling and decking fills are not set.
        for (int n : {31, 32, 33, 34, 36, 37})
            pCommon->vSetText(n, "");
        pCommon->vSetInt(282, 0);
        pCommon->vSetInt(349, 0);
    }
    void TearDown() override
    {
        // The forced document points at a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    void vMakeSet(const char* pszBase, std::initializer_list<const char*> suffixes)
    {
        // The files hold a single character instead of a picture; a set is recognised by its file
        // names.
        for (const char* psz : suffixes)
            WriteHostFile(DrivePath(std::string("c/tex/_") + pszBase + "_" + psz + ".png"), "x");
    }
    int Run(CRShowTexture& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("3D view");
        sheet.AddPage(&page);
        // The script has to be queued first, since DoModal does not return until the dialog is
        // closed. For the same reason fn may capture the caller's locals by reference.
        CKvTestDriver::AnswerDialog(348, std::move(fn));
        return (int)sheet.DoModal();
    }
    CKapDoc m_doc;
};

TEST_F(ShowTextureTest, MetalWebNamesAndSets)
{
    // The base name drops the leading underscore and the depth suffix but keeps the extension as
    // spelled, so .PNG stays .PNG. A name without the leading underscore, or without a second one,
    // gives an empty string.
    struct Name
    {
        const char* pszFile;
        const char* pszBase;
    } names[] = {{"_metalwebtrans_8.png", "metalwebtrans.png"},
                 {"_metalwebtrans_LM14Plus.PNG", "metalwebtrans.PNG"},
                 {"a_b.png", ""},
                 {"_x.png", ""},
                 {"plain.png", ""}};
    for (const Name& n : names)
        EXPECT_EQ(CRShowTexture::strGetMetalWebBaseName(n.pszFile), n.pszBase) << n.pszFile;

    CRShowTexture page;
    CStringArray arNames;
    vMakeSet("metalwebtrans", {"8", "9", "10", "12", "14", "16"});
    ASSERT_TRUE(page.bFindMetalWebSet("METALWEBTRANS.PNG", arNames));
    CRCommon common;
    // A complete set has six names, so applying this one fills 29 to 34 and must leave 36 as it
    // was.
    common.vSetText(36, "keep");
    CRShowTexture::vApplyMetalWebSet(true, arNames, &common);
    const char* apszDepths[] = {"8", "9", "10", "12", "14", "16"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(common.strGetText(29 + i).CompareNoCase(CString("_metalwebtrans_") + apszDepths[i] + ".png"), 0)
            << common.strGetText(29 + i);
    EXPECT_EQ(common.strGetText(36), "keep");

    // Three near misses: a set that lacks depth 16, a full six with LM240 as a seventh, and a .bmp
    // representative whose members are .png files.
    struct Miss
    {
        const char* pszName;
        const char* pszBase;
        std::initializer_list<const char*> suffixes;
    } misses[] = {{"metalwebfive.png", "metalwebfive", {"8", "9", "10", "12", "14"}},
                  {"metalwebseven.png", "metalwebseven", {"8", "9", "10", "12", "14", "16", "LM240"}},
                  {"metalwebbmp.bmp", "metalwebbmp", {"8", "9", "10", "12", "14", "16"}}};
    for (const Miss& m : misses)
    {
        vMakeSet(m.pszBase, m.suffixes);
        EXPECT_FALSE(page.bFindMetalWebSet(m.pszName, arNames)) << m.pszName;
        // Without a set, the representative's own name goes into all eight texts, which also
        // overwrites the "keep" in 36.
        CRShowTexture::vApplyMetalWebSet(false, arNames, &common);
        for (int n : {29, 30, 31, 32, 33, 34, 36, 37})
            EXPECT_EQ(common.strGetText(n), m.pszName) << n;
    }
}

TEST_F(ShowTextureTest, ChoicesApplyAtOnceAndOnlyNewOnesCountAsAChange)
{
    // Here LM14Plus takes the place of 16 and the six files still form a set; its last name goes
    // to text 36 instead of 34.
    vMakeSet("metalwebgrey", {"8", "9", "10", "12", "14", "LM14Plus"});
    CRShowTexture page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(page.m_aCombos[4].GetCurSel(), 0);  // an empty roof texture shows "(none)"
                  EXPECT_EQ(s.GetText(1313), "(none)");
                  EXPECT_EQ(s.GetText(1310), "WALL01.BMP");
                  EXPECT_EQ(s.GetText(2328), "METALWEBTRANS.PNG");
                  EXPECT_EQ(s.GetCount(1310), 2);
                  // Choosing the picture already in use does not count as a change although the
                  // case differs, yet the text is rewritten in the list's spelling, as the last
                  // check of this test shows.
                  ASSERT_TRUE(s.Select(1310, "WALL01.BMP"));
                  EXPECT_FALSE(page.m_bChanged);
                  ASSERT_TRUE(s.Select(1313, "ROOF02.PNG"));
                  EXPECT_TRUE(page.m_bChanged);
                  EXPECT_EQ(m_doc.pGetCommon()->strGetText(7), "ROOF02.PNG");
                  ASSERT_TRUE(s.Select(1313, "(none)"));
                  EXPECT_EQ(m_doc.pGetCommon()->strGetText(7), "");
                  ASSERT_TRUE(s.Select(2328, "METALWEBGREY.PNG"));
                  EXPECT_EQ(m_doc.pGetCommon()->strGetText(36).CompareNoCase("_metalwebgrey_LM14Plus.png"), 0);
                  EXPECT_EQ(m_doc.pGetCommon()->strGetText(30).CompareNoCase("_metalwebgrey_9.png"), 0);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_doc.pGetCommon()->strGetText(30).CompareNoCase("_metalwebgrey_9.png"), 0);
    EXPECT_EQ(m_doc.pGetCommon()->strGetText(4), "WALL01.BMP");
}

TEST_F(ShowTextureTest, CancelPutsBackEveryValueThePageChanged)
{
    CRCommon* pCommon = m_doc.pGetCommon();
    m_doc.m_crRoofFill = RGB(1, 2, 3);
    CRShowTexture page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_TRUE(s.IsEnabled(1481));   // the roof is filled
                  EXPECT_FALSE(s.IsEnabled(1995));  // the ceiling is not
                  EXPECT_EQ(page.m_sliderRoof.GetPos(), 30);
                  ASSERT_TRUE(s.Select(1310, "WALL02.BMP"));
                  ASSERT_TRUE(s.Select(2328, "METALWEBGREY.PNG"));  // no set: every metal-web text
                  EXPECT_EQ(pCommon->strGetText(33), "METALWEBGREY.PNG");
                  // SetPos moves the slider without notifying its parent, so the scroll message is
                  // sent by hand, with the position in the high word.
                  page.m_sliderRoof.SetPos(80);
                  page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 80),
                                   (LPARAM)page.m_sliderRoof.GetSafeHwnd());
                  EXPECT_EQ(pCommon->nGetInt(271), 80);
                  // Queued before the click, because the click opens the colour dialog and waits
                  // for it. Replacing one component with 200 turns RGB(1, 2, 3) into RGB(200, 2,
                  // 3).
                  CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [](CKvDialogScript& c) {
                      c.SetText(706, "200");
                      c.Ok();
                  });
                  s.Click(1481);
                  EXPECT_EQ(m_doc.m_crRoofFill, RGB(200, 2, 3));
                  s.Click(1994);
                  EXPECT_EQ(pCommon->nGetInt(282), 1);
                  s.Cancel();
              }),
              IDCANCEL);
    EXPECT_EQ(pCommon->strGetText(4), "wall01.bmp");
    EXPECT_EQ(pCommon->strGetText(29), "_metalwebtrans_8.png");
    EXPECT_EQ(pCommon->strGetText(30), "_metalwebtrans_9.png");
    EXPECT_EQ(pCommon->strGetText(33), "");
    EXPECT_EQ(pCommon->nGetInt(271), 30);
    EXPECT_EQ(pCommon->nGetInt(282), 0);
    EXPECT_EQ(m_doc.m_crRoofFill, RGB(1, 2, 3));
}

TEST_F(ShowTextureTest, TheTextureFolderIsThePackageFolderOrTheProgramFolder)
{
    // The job folder set in SetUp is returned as it stands, without an added backslash. The second
    // document has no job folder set and gets the Exe entry of the INI, whose closing backslash is
    // kept.
    EXPECT_EQ(m_doc.strGetExeFolder(), "C:\\tex");
    CKapDoc doc;
    WriteAppIni("[Directories]\r\nExe=C:\\prog\\exe\\\r\n");
    EXPECT_EQ(doc.strGetExeFolder(), "C:\\prog\\exe\\");
}

} // namespace
