/*
 * Builds the three macro pages from one layout table each and switches them between basic and
 * extended dimensions. The constructor turns the numbered dimensions of the layout into editors
 * and partner pairs; SetMore later walks the copy pairs to copy values, show or hide elements and
 * relabel them. Editing in place runs through one handler map shared by the pages, which forwards
 * to CWizardPageBase.
 */
#include "xamlcontrols/planemacro/PlaneMacroPages.h"

#include <cwctype>
#include <string>

namespace QelBrelXamlControls {

namespace {

// The extended dimension of a pair is not always the higher number: {2, 1} fills A2 from A1, but
// {5, 6} fills G1 from G2. Pages keep a reference to their layout, so it has to outlive them.
const PlaneMacroLayout g_layout1A {L"PlaneMacro1A", L"A1|A2|B1|B2|G1|G2", 6, 1, {{2, 1}, {4, 3}, {5, 6}}, {}, false};
const PlaneMacroLayout g_layout1B {L"PlaneMacro1B", L"A1|A2|B1|B2|G1|G2|H1|H2", 8, 2, {{2, 1}, {4, 3}, {5, 6}, {8, 7}}, {}, false};
const PlaneMacroLayout g_layout1C {L"PlaneMacro1C", L"A1|A2|B1|B2|G1|G2|H1|H2|Z1|Z2|M1|M2|N1|N2", 14, 2,
                                   {{2, 1}, {4, 3}, {5, 6}, {8, 7}, {10, 9}, {12, 11}, {14, 13}},
                                   {{7, 9}, {8, 10}, {11, 13}, {12, 14}}, true};

// The label of dimension n (from 1) in a "|" list; with bLetter only its
// letters.
std::wstring strLabel(const wchar_t* pszLabels, int n, bool bLetter)
{
    std::wstring str(pszLabels);
    size_t nStart = 0;
    // For n = 3 in "A1|A2|B1" the start moves from 0 to 3 to 6, giving "B1", or "B" with bLetter.
    // A number past the end of the list gives an empty label.
    for (int i = 1; i < n && nStart != std::wstring::npos; ++i) {
        nStart = str.find(L'|', nStart);
        if (nStart != std::wstring::npos)
            ++nStart;
    }
    if (nStart == std::wstring::npos)
        return std::wstring();
    std::wstring strOne = str.substr(nStart, str.find(L'|', nStart) - nStart);
    while (bLetter && !strOne.empty() && iswdigit(strOne.back()))
        strOne.pop_back();
    return strOne;
}

// The two classes are not derived from each other, so it takes a dynamic_cast to cross between
// them; a control without CWizardPageBase throws std::bad_cast.
CWizardPageBase& base(CXamlControl& self) { return dynamic_cast<CWizardPageBase&>(self); }

const std::map<std::wstring, CXamlControl::Handler>& rHandlers()
{
    static const std::map<std::wstring, CXamlControl::Handler> s_handlers = {
        {L"OnDimensionTapped", [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { base(self).OnDimensionTapped(p, a); }},
        {L"OnDimensionEditorKeyUp",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { base(self).OnDimensionEditorKeyUp(p, a); }},
        {L"OnDimensionEditorLostFocus",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { base(self).OnDimensionEditorLostFocus(p, a); }},
    };
    return s_handlers;
}

} // namespace

CPlaneMacroPage::CPlaneMacroPage(const PlaneMacroLayout& layout) : CXamlControl(KvXamlKind::Page), m_layout(layout)
{
    vLoadMarkup(layout.pszClass, rHandlers());
    m_basicImage.Reset(pNamed(L"BasicImage", KvXamlKind::Image));
    m_moreImage.Reset(pNamed(L"MoreImage", KvXamlKind::Image));
    for (int i = 1; i <= layout.nMoreLabels; ++i)
        MoreLabel.emplace_back(pNamed(L"MoreLabel" + std::to_wstring(i), KvXamlKind::TextBlock));
    vClearCurrentEditor();
    // Blocks are added in ascending order because pDimText(n) reads entry n - 1. The partners are
    // looked up that way, so they follow the loop.
    for (int n = 1; n <= layout.nDimensions; ++n) {
        IKvXamlElement* pText = pNamed(L"Dim" + std::to_wstring(n) + L"Text", KvXamlKind::TextBlock);
        IKvXamlElement* pEdit = pNamed(L"Dim" + std::to_wstring(n) + L"Edit", KvXamlKind::TextBox);
        vAddEditor(pText, pEdit);
        vAddDimensionBlock(pText);
        m_labels.emplace_back(pNamed(L"Dim" + std::to_wstring(n) + L"Label", KvXamlKind::TextBlock));
    }
    for (const auto& pair : layout.partners)
        vAddPartners(pDimText(pair.first), pDimText(pair.second));
    vShowLabels(false);
}

// Labels take their visibility from the dimension texts, so SetMore calls this after it has
// changed those.
void CPlaneMacroPage::vShowLabels(bool bMore)
{
    for (int n = 1; n <= m_layout.nDimensions; ++n) {
        IKvXamlElement* pLabel = m_labels[size_t(n - 1)].get();
        pLabel->SetText(strLabel(m_layout.pszLabels, n, !bMore));
        pLabel->SetVisibility(pDimText(n)->GetVisibility());
    }
}

void CPlaneMacroPage::SetMore(bool bMore, bool bCopy)
{
    // An open editor is closed before values are copied or hidden. Switching off hides the
    // extended values but keeps their text.
    EndDimensionEdit();
    m_basicImage->SetVisibility(bMore ? KvVisibility::Collapsed : KvVisibility::Visible);
    if (bMore && bCopy) {
        for (size_t k = 0; k < m_layout.extended.size(); ++k) {
            const auto [nExtended, nSource] = m_layout.extended[k];
            pDimText(nExtended)->SetText(pDimText(nSource)->GetText());
            // Past the first three pairs the copies are the alternative
            // dimensions, whose choice goes with the value.
            if (m_layout.bCopyActiveFlags && k >= 3) {
                // In 1C the pair {8, 7} is the fourth (k = 3): dimension 8 takes the flag of 7 and
                // 10 that of 9, so the choice between 8 and 10 matches the one between 7 and 9.
                const size_t e = size_t(nExtended - 1), s = size_t(nSource - 1);
                if (e < m_activeFlags.size() && s < m_activeFlags.size())
                    m_activeFlags[e] = m_activeFlags[s];
            }
        }
        vApplyActiveLooks();
    }
    const KvVisibility more = bMore ? KvVisibility::Visible : KvVisibility::Collapsed;
    m_moreImage->SetVisibility(more);
    for (const auto& pair : m_layout.extended)
        pDimText(pair.first)->SetVisibility(more);
    for (const CElementRef& label : MoreLabel)
        label->SetVisibility(more);
    vShowLabels(bMore);
}

PlaneMacro1A::PlaneMacro1A() : CPlaneMacroPage(g_layout1A) {}
PlaneMacro1B::PlaneMacro1B() : CPlaneMacroPage(g_layout1B) {}
PlaneMacro1C::PlaneMacro1C() : CPlaneMacroPage(g_layout1C) {}

} // namespace QelBrelXamlControls
