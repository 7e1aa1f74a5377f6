// The radio buttons of one choice in the program's dialog templates: a click
// on one clears the others, the framework reads the choice back as the
// index of the clicked one, and each radio still stands beside its field.
#include "DialogsTestSupport.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The bare template, read through the framework's radio exchange, so that
// only the template's grouping decides what a click does.
class CChoiceDlg : public CDialog
{
public:
    CChoiceDlg(UINT nTemplate, int nFirstRadio) : CDialog(nTemplate), m_nFirstRadio(nFirstRadio) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, m_nFirstRadio, m_nChoice);
    }
    int m_nFirstRadio;
    int m_nChoice = 0;
};

class RadioChoiceTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
    }
};

int nMiddleY(CKvDialogScript& s, int nID)
{
    CRect rc;
    s.GetDialog()->GetDlgItem(nID)->GetWindowRect(&rc);
    return (rc.top + rc.bottom) / 2;
}
} // namespace

TEST_F(RadioChoiceTest, AClickOnARadioOfAChoiceClearsTheOthersAndReadsBackAsItsIndex)
{
    const struct
    {
        const char* pszName;
        UINT nTemplate;
        std::vector<int> aRadios;
        // The field each radio stands beside, in the radios' order; none
        // where the radio carries its own meaning.
        std::vector<int> aFields;
    } cases[] = {
        {"the text's height: paper or scale", 226, {1574, 1573}, {1091, 1572}},
        {"the rich text's height: paper or scale", 319, {1574, 1573}, {1091, 1572}},
        {"the floor truss's bay length: maximum or fixed", 3001, {1026, 1027}, {1960, 1961}},
        {"the locked height of the roof surface to a wall", 630, {3171, 3172, 3173, 3174, 3175},
         {3166, 3167, 1400, 3169, 3170}},
        {"the roof surface's height: absolute or relative", 630, {3176, 3181}, {}},
        {"the curved wall's division: maximum length or segments", 416, {1028, 1029}, {1143, 1405}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Backwards, so that every radio is clicked while another one is
        // checked.
        std::vector<int> aOrder(c.aRadios.rbegin(), c.aRadios.rend());
        aOrder.push_back(c.aRadios.back());
        CChoiceDlg dlg(c.nTemplate, c.aRadios.front());
        CKvTestDriver::AnswerDialog(c.nTemplate, [&](CKvDialogScript& s) {
            for (int nClicked : aOrder)
            {
                ASSERT_TRUE(s.IsEnabled(nClicked)) << nClicked;
                s.Click(nClicked);
                for (int nRadio : c.aRadios)
                    EXPECT_EQ(s.GetCheck(nRadio), nRadio == nClicked ? 1u : 0u)
                        << "after a click on " << nClicked << ", " << nRadio;
            }
            for (size_t i = 0; i < c.aFields.size(); ++i)
                EXPECT_NEAR(nMiddleY(s, c.aRadios[i]), nMiddleY(s, c.aFields[i]), 4)
                    << c.aRadios[i] << " beside " << c.aFields[i];
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nChoice, int(c.aRadios.size()) - 1);
    }
}
