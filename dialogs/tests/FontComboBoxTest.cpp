// The font combo box: only TrueType faces, each with a copy of its LOGFONT,
// a control made at run time fills itself, and entries are drawn in the
// selection or window colours.
#include "ControlTestSupport.h"

#include "dialogs/FontComboBox.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

// The heap of this test program, watched for a set of blocks while a test
// asks: the first release of a watched block is counted and the block is
// kept, so that a second release is counted too instead of breaking the
// heap, and a block never released shows as such.
namespace heapwatch {
constexpr int kMaxBlocks = 8192;
void* g_apBlocks[kMaxBlocks];
int g_anReleases[kMaxBlocks];
int g_nBlocks = 0;
bool g_bOn = false;

bool bCounted(void* p)
{
    if (!g_bOn || p == nullptr)
        return false;
    for (int i = 0; i < g_nBlocks; ++i)
        if (g_apBlocks[i] == p) {
            ++g_anReleases[i];
            return true;
        }
    return false;
}
} // namespace heapwatch

void* operator new(std::size_t nSize)
{
    if (void* p = std::malloc(nSize > 0 ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

namespace heapwatch {
// Both deletes free through here rather than the sized one calling the plain
// one: the optimiser takes a call of operator delete for the library's own and
// warns that it frees what malloc gave.
void vRelease(void* p)
{
    if (!bCounted(p))
        std::free(p);
}
} // namespace heapwatch

void operator delete(void* p) noexcept { heapwatch::vRelease(p); }

void operator delete(void* p, std::size_t) noexcept { heapwatch::vRelease(p); }

namespace {

// Watches the font copies the list holds now.
void vWatchCopies(CFontComboBox& c)
{
    heapwatch::g_bOn = false;
    heapwatch::g_nBlocks = 0;
    for (int i = 0; i < c.GetCount() && heapwatch::g_nBlocks < heapwatch::kMaxBlocks; ++i) {
        heapwatch::g_apBlocks[heapwatch::g_nBlocks] = c.GetItemDataPtr(i);
        heapwatch::g_anReleases[heapwatch::g_nBlocks++] = 0;
    }
    heapwatch::g_bOn = true;
}

// How often each watched copy was released; the copies then go for good.
std::vector<int> aReleasesOfCopies()
{
    heapwatch::g_bOn = false;
    std::vector<int> a(heapwatch::g_anReleases, heapwatch::g_anReleases + heapwatch::g_nBlocks);
    for (int i = 0; i < heapwatch::g_nBlocks; ++i)
        if (heapwatch::g_anReleases[i] > 0)
            std::free(heapwatch::g_apBlocks[i]);
    heapwatch::g_nBlocks = 0;
    return a;
}

const char* kFontComboScript = R"(
dialog 7691 "Text"
  droplist 1901
  buttons
    button 1 "OK" default
  end
end
)";

class FontPage : public CDialog
{
public:
    FontPage() : CDialog(7691) {}
    CFontComboBox m_fonts;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_fonts.SubclassDlgItem(1901, this);
        return TRUE;
    }
};

int CALLBACK collectFaces(const LOGFONT* lf, const TEXTMETRIC*, DWORD dwType, LPARAM lParam)
{
    auto* p = reinterpret_cast<std::pair<std::set<std::string>, std::set<std::string>>*>(lParam);
    (dwType == TRUETYPE_FONTTYPE ? p->first : p->second).insert(lf->lfFaceName);
    return 1;
}

class FontComboBoxTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("fontcombotest", kFontComboScript);
        ASSERT_TRUE(m_page.Create(7691));
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    FontPage m_page;
};

TEST_F(FontComboBoxTest, ListsEveryTrueTypeFaceAndNothingElse)
{
    CFontComboBox& c = m_page.m_fonts;
    // A dialog's control waits for the owner to fill it.
    m_page.SendMessage(WM_NULL);
    CKvTestDriver::PumpMessages();
    EXPECT_FALSE(c.bIsFilled());
    EXPECT_EQ(c.nGetBaseDpi(), int(c.GetDpiForWindow()));
    c.vFillFonts();
    EXPECT_TRUE(c.bIsFilled());
    std::pair<std::set<std::string>, std::set<std::string>> faces;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    CClientDC dc(&c);
    EnumFontFamiliesEx(dc.m_hDC, &lf, collectFaces, reinterpret_cast<LPARAM>(&faces), 0);
    ASSERT_FALSE(faces.first.empty());
    std::set<std::string> listed;
    for (int i = 0; i < c.GetCount(); ++i) {
        CString s;
        c.GetLBText(i, s);
        auto* p = static_cast<LOGFONT*>(c.GetItemDataPtr(i));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->lfFaceName, LPCTSTR(s));
        listed.insert(LPCTSTR(s));
    }
    EXPECT_EQ(listed, faces.first);
    for (const std::string& s : faces.second)
        EXPECT_EQ(listed.count(s), 0u) << s;
    // Filling again replaces the entries instead of adding to them.
    int n = c.GetCount();
    c.vFillFonts();
    EXPECT_EQ(c.GetCount(), n);
}

TEST_F(FontComboBoxTest, ARunTimeControlFillsItselfOnceItsWindowIsUp)
{
    CFontComboBox c;
    ASSERT_TRUE(c.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, CRect(0, 0, 200, 200), &m_page, 1902));
    EXPECT_FALSE(c.bIsFilled());
    CKvTestDriver::PumpMessages();
    EXPECT_TRUE(c.bIsFilled());
    EXPECT_GT(c.GetCount(), 0);
    c.DestroyWindow();

    CFontComboBox none;
    none.bNoFonts = TRUE;
    ASSERT_TRUE(none.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 200, 200), &m_page, 1903));
    CKvTestDriver::PumpMessages();
    EXPECT_FALSE(none.bIsFilled());
    EXPECT_EQ(none.GetCount(), 0);
    none.DestroyWindow();
}

TEST_F(FontComboBoxTest, DrawsTheEntryInTheSelectionOrWindowColours)
{
    CFontComboBox& c = m_page.m_fonts;
    c.vFillFonts();
    ASSERT_GT(c.GetCount(), 0);
    CClientDC dcWnd(&c);
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcWnd));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcWnd, 200, 30));
    CBitmap* pOld = dc.SelectObject(&bmp);
    struct Case
    {
        int nItem;
        UINT nState;
        int nColour;
    } cases[] = {{0, ODS_SELECTED, COLOR_HIGHLIGHT}, {0, 0, COLOR_WINDOW}, {-1, ODS_SELECTED, COLOR_HIGHLIGHT}};
    for (const Case& k : cases) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = UINT(k.nItem);
        dis.itemState = k.nState;
        dis.hDC = dc.m_hDC;
        dis.rcItem = {0, 0, 200, 30};
        dis.itemData = k.nItem >= 0 ? DWORD_PTR(c.GetItemDataPtr(k.nItem)) : 0;
        c.DrawItem(&dis);
        EXPECT_EQ(dc.GetPixel(199, 0), GetSysColor(k.nColour)) << k.nItem << " " << k.nState;
    }
    dc.SelectObject(pOld);
}

// Each entry's copy of its font goes exactly once: when the list is filled
// again and when the dialog that holds it closes.
TEST_F(FontComboBoxTest, EachFontCopyIsFreedOnceWhenTheListIsRefilledOrTheDialogCloses)
{
    CFontComboBox& c = m_page.m_fonts;
    c.vFillFonts();
    ASSERT_GT(c.GetCount(), 0);
    ASSERT_LT(c.GetCount(), heapwatch::kMaxBlocks);
    vWatchCopies(c);
    c.vFillFonts();
    EXPECT_EQ(aReleasesOfCopies(), std::vector<int>(size_t(c.GetCount()), 1)) << "filled again";
    vWatchCopies(c);
    const size_t nCopies = size_t(c.GetCount());
    m_page.DestroyWindow();
    EXPECT_EQ(aReleasesOfCopies(), std::vector<int>(nCopies, 1)) << "dialog closed";
}

// Entries filled after the window moved to a screen of another DPI are as
// high as that DPI asks, once: the size changes that follow leave them as
// they are, for the dialog's control refilled by its owner and for a control
// made at run time that fills itself.
TEST_F(FontComboBoxTest, EntriesFilledAfterADpiChangeFitTheNewDpiOnce)
{
    CFontComboBox& inDialog = m_page.m_fonts;
    inDialog.vFillFonts();
    const int nAt96 = inDialog.GetItemHeight(0);
    ASSERT_GT(nAt96, 0);
    CFontComboBox atRunTime;
    ASSERT_TRUE(atRunTime.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                                 CRect(0, 0, 200, 200), &m_page, 1902));
    CKvTestDriver::SetDpi(144);
    inDialog.vFillFonts();
    CKvTestDriver::PumpMessages();
    ASSERT_TRUE(atRunTime.bIsFilled());
    for (CFontComboBox* pCombo : {&inDialog, &atRunTime}) {
        SCOPED_TRACE(pCombo == &inDialog ? "dialog's control" : "run-time control");
        for (int nWidth : {0, 220, 240}) {
            if (nWidth > 0)
                pCombo->SetWindowPos(nullptr, 0, 0, nWidth, 200, SWP_NOMOVE | SWP_NOZORDER);
            CKvTestDriver::PumpMessages();
            EXPECT_EQ(pCombo->GetItemHeight(0), int(nAt96 * 1.5)) << nWidth;
            EXPECT_EQ(pCombo->GetItemHeight(-1), int(nAt96 * 1.5)) << nWidth;
        }
    }
    atRunTime.DestroyWindow();
    CKvTestDriver::SetDpi(96);
}

} // namespace
