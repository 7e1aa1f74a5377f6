// Statics ask their dialog for their colours before they paint: the brush
// the dialog answers fills the background, the DC's text colour draws the
// text, and a dialog that answers nothing leaves the static's look alone.
#include "TestApp.h"
#include "WidgetPixels.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace kv_staticcolourtest {

using kv_widgetpixels::picture;

// The three statics carry the same text, so differences between their pictures come from the
// colours the dialog gives them.
const char* kScript = R"kvr(
dialog 9801 "Colours"
  text 9802 "WWWWWW"
  text 9803 "WWWWWW"
  text 9804 "WWWWWW"
  buttons
    button 1 "OK" default
  end
end
)kvr";

const COLORREF kYellow = RGB(250, 240, 20);
const COLORREF kBlue = RGB(0, 0, 192);

// 9802: a yellow brush and blue text; 9803: blue text with the default
// answer, as a link's parent gives it; 9804 is left alone.
class ColourDialog : public CDialog
{
public:
    // The brush is a member because OnCtlColor hands out only its handle, and the static fills
    // with it after the handler has returned. A brush local to the handler would be deleted by
    // then.
    ColourDialog() : CDialog(9801) { m_brush.CreateSolidBrush(kYellow); }
    std::map<int, int> m_asked;
    CBrush m_brush;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // The base answer comes first: it serves the button and the dialog itself, and it is the
        // brush that 9803 and 9804 get back.
        HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        if (nCtlColor != CTLCOLOR_STATIC || pWnd == nullptr)
            return hbr;
        const int nId = pWnd->GetDlgCtrlID();
        ++m_asked[nId];
        if (nId == 9802) {
            pDC->SetTextColor(kBlue);
            // Without this the text would be drawn on boxes of the DC's background colour,
            // covering the yellow behind the letters.
            pDC->SetBkMode(TRANSPARENT);
            return HBRUSH(m_brush.GetSafeHandle());
        }
        if (nId == 9803)
            pDC->SetTextColor(kBlue);
        return hbr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

bool bBlueInk(QRgb c) { return qBlue(c) > 120 && qRed(c) < 90 && qGreen(c) < 90; }

// Each pixel that passes the test adds 1. An image without pixels gives 0.
int nCount(const QImage& img, bool (*pfn)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pfn(img.pixel(x, y));
    return n;
}

TEST(StaticColourTest, TheDialogChoosesBrushAndTextColourOfItsStatics)
{
    char err[256] = {};
    // The static local loads the script once per process, so a repeated run of the test reuses the
    // module.
    static HINSTANCE s_hModule = KvLoadResourceScript("staticcolour", kScript, err, sizeof(err));
    ASSERT_NE(s_hModule, nullptr) << err;
    HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(s_hModule);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();

    ColourDialog dlg;
    CKvTestDriver::AnswerDialog(9801, [&](CKvDialogScript& s) {
        const QImage filled = picture(::GetDlgItem(s.m_hDlg, 9802));
        const QImage linked = picture(::GetDlgItem(s.m_hDlg, 9803));
        const QImage plain = picture(::GetDlgItem(s.m_hDlg, 9804));
        // A failure here leaves only the lambda, not the test, so the script would end before it
        // reaches Ok.
        ASSERT_FALSE(filled.isNull());
        // At least 1, not exactly 1, since a static may ask again each time it paints.
        EXPECT_GE(dlg.m_asked[9802], 1);
        EXPECT_GE(dlg.m_asked[9804], 1);

        // The text starts at the left, so the bottom right corner shows bare background and can be
        // compared exactly.
        const QRgb corner = filled.pixel(filled.width() - 1, filled.height() - 1);
        EXPECT_EQ(RGB(qRed(corner), qGreen(corner), qBlue(corner)), kYellow);
        // Smoothed letter edges mix ink with background, so the test looks for some clearly blue
        // pixels and not for a fixed number of them.
        EXPECT_GT(nCount(filled, bBlueInk), 0);
        EXPECT_GT(nCount(linked, bBlueInk), 0);
        EXPECT_EQ(nCount(plain, bBlueInk), 0);
        const QRgb plainCorner = plain.pixel(plain.width() - 1, plain.height() - 1);
        EXPECT_NE(RGB(qRed(plainCorner), qGreen(plainCorner), qBlue(plainCorner)), kYellow);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Uninstall();
    AfxSetResourceHandle(hOld);
}

} // namespace kv_staticcolourtest
