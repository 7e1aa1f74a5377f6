// The pictures a dialog template gives its pictures and picture buttons
// belong to the controls: they go with the dialog, unless the program has
// taken one back by putting a picture of its own in its place.
#include "ControlTestSupport.h"
#include "ImageTestSupport.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"
#include "runtime/DlgHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv_templatepicturetest {

// Builds a dialog from this script, with two pictures showing bitmap 401 and a button showing 402,
// and follows the raw bitmap handles to see who frees them. One test destroys the dialog and
// checks which handles go with it; the other hands pictures to vShowKeptBitmap, which keeps the
// shown bitmap in the caller's pointer. Both need the test module as the source of resources,
// which SetUp sets and TearDown undoes.
const char* kScript = R"(
dialog 7701 "Pictures"
  picture 7711 bitmap 401
  picture 7712 bitmap 401
  button 7713 "" bitmap 402
  buttons
    button 1 "OK" default
  end
end
)";

// GetObject gives 0 for a handle that no longer names an object, which is how a freed bitmap is
// told from a living one.
bool bAlive(HANDLE h)
{
    BITMAP bm {};
    return h != nullptr && ::GetObject(h, sizeof(bm), &bm) != 0;
}

class TemplatePictureTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // Static, so the module is built on the first SetUp and serves the later tests as well.
        static HINSTANCE s_h = kvimagetest::ImageModule(
            "templatepicturetest", kScript,
            {{{"BITMAP", 401}, kvimagetest::BmpBytes(4, 3, [](int, int) { return RGB(0, 150, 0); })},
             {{"BITMAP", 402}, kvimagetest::BmpBytes(5, 2, [](int, int) { return RGB(200, 0, 0); })}});
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_h);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_hOldResources);
        ControlScriptTest::TearDown();
    }
    HINSTANCE m_hOldResources = nullptr;
};

TEST_F(TemplatePictureTest, TheTemplatesPicturesGoWithTheDialogAndOnlyThem)
{
    CDialog dlg(7701);
    ASSERT_TRUE(dlg.Create(7701));
    auto* pKept = static_cast<CStatic*>(dlg.GetDlgItem(7711));
    auto* pReplaced = static_cast<CStatic*>(dlg.GetDlgItem(7712));
    auto* pButton = static_cast<CButton*>(dlg.GetDlgItem(7713));
    ASSERT_TRUE(pKept != nullptr && pReplaced != nullptr && pButton != nullptr);
    const HBITMAP hKept = pKept->GetBitmap();
    const auto hButton = HBITMAP(pButton->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
    ASSERT_TRUE(bAlive(hKept));
    ASSERT_TRUE(bAlive(hButton));

    CBitmap own;
    ASSERT_TRUE(own.LoadBitmap(401));
    // Detached, because the destructor of own would otherwise delete the bitmap as well; now
    // nothing but the control or the test can free it.
    const HBITMAP hOwn = HBITMAP(own.Detach());
    // SetBitmap hands back the bitmap shown before, here the template's. From now on the test has
    // to free it, as it does its own at the end.
    const HBITMAP hTakenBack = pReplaced->SetBitmap(hOwn);
    ASSERT_TRUE(bAlive(hTakenBack));
    dlg.DestroyWindow();

    EXPECT_FALSE(bAlive(hKept)) << "a picture the template gave goes with its control";
    EXPECT_FALSE(bAlive(hButton)) << "so does a picture button's";
    EXPECT_TRUE(bAlive(hTakenBack)) << "a picture handed back is the program's to free";
    EXPECT_TRUE(bAlive(hOwn)) << "a control never frees what the program gave it";
    ::DeleteObject(hTakenBack);
    ::DeleteObject(hOwn);
}

TEST_F(TemplatePictureTest, AKeptPictureFreesWhatItReplacesAndStaysWhileShown)
{
    CDialog dlg(7701);
    ASSERT_TRUE(dlg.Create(7701));
    CWnd* pPicture = dlg.GetDlgItem(7712);
    CWnd* pButton = dlg.GetDlgItem(7713);
    ASSERT_TRUE(pPicture != nullptr && pButton != nullptr);
    const auto fnShown = [](CWnd* p, UINT nGet) { return HBITMAP(p->SendMessage(nGet, IMAGE_BITMAP, 0)); };
    struct Case
    {
        CWnd* pControl;
        // Pictures and buttons have their own message pairs, so vShowKeptBitmap is told which
        // message sets the bitmap.
        UINT nSet, nGet;
    };
    for (const Case& c : {Case {pPicture, STM_SETIMAGE, STM_GETIMAGE}, Case {pButton, BM_SETIMAGE, BM_GETIMAGE}})
    {
        std::unique_ptr<CBitmap> pKept;
        const HBITMAP hTemplate = fnShown(c.pControl, c.nGet);
        ASSERT_TRUE(bAlive(hTemplate));
        vShowKeptBitmap(c.pControl, c.nSet, pKept, 402);
        ASSERT_NE(pKept, nullptr);
        // The bare handle is noted, because the next call frees this bitmap and pKept then holds
        // another.
        const HBITMAP hFirst = HBITMAP(*pKept);
        EXPECT_EQ(fnShown(c.pControl, c.nGet), hFirst);
        EXPECT_FALSE(bAlive(hTemplate)) << "the template's picture, handed back, is freed";
        vShowKeptBitmap(c.pControl, c.nSet, pKept, 401);
        ASSERT_NE(pKept, nullptr);
        const HBITMAP hSecond = HBITMAP(*pKept);
        EXPECT_EQ(fnShown(c.pControl, c.nGet), hSecond);
        EXPECT_FALSE(bAlive(hFirst)) << "a kept picture replaced is freed";
        EXPECT_TRUE(bAlive(hSecond)) << "the shown one lives";
        vShowKeptBitmap(c.pControl, c.nSet, pKept, 0);
        EXPECT_EQ(pKept, nullptr);
        EXPECT_EQ(fnShown(c.pControl, c.nGet), nullptr) << "no bitmap leaves the control empty";
        EXPECT_FALSE(bAlive(hSecond));
    }
    dlg.DestroyWindow();
}

} // namespace kv_templatepicturetest
