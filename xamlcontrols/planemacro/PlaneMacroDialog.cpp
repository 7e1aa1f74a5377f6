/*
 * Connects the roof-surface macro dialog to its elements and routes host calls to the macro pages.
 * A call names a page by item index or means the selected one; either way pMacroPage turns the
 * item into its page interface, and an index or item without a page gives an empty or false answer
 * instead of an error. The state of the check box goes to all three pages through vApplyMore, with
 * m_bSettingMore telling a change by the host from one by the user.
 */
#include "xamlcontrols/planemacro/PlaneMacroDialog.h"

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/planemacro/PlaneMacroPages.h"

namespace QelBrelXamlControls {

PlaneMacroDialog::PlaneMacroDialog() : CXamlControl(KvXamlKind::Page)
{
    vLoadMarkup(L"PlaneMacroDialog", {{L"OnMoreToggled", handler(&PlaneMacroDialog::OnMoreToggled)},
                                      {L"OnMacroStepClick", handler(&PlaneMacroDialog::OnMacroStepClick)}});
    m_cancelButton.Reset(pNamed(L"CancelButton", KvXamlKind::Button));
    m_backButton.Reset(pNamed(L"BackButton", KvXamlKind::Button));
    m_nextButton.Reset(pNamed(L"NextButton", KvXamlKind::Button));
    m_finishButton.Reset(pNamed(L"FinishButton", KvXamlKind::Button));
    m_macroSelector.Reset(pNamed(L"MacroSelector", KvXamlKind::ItemsControl));
    m_moreCheckBox.Reset(pNamed(L"MoreCheckBox", KvXamlKind::CheckBox));
    m_previousMacroButton.Reset(pNamed(L"PreviousMacroButton", KvXamlKind::Button));
    m_nextMacroButton.Reset(pNamed(L"NextMacroButton", KvXamlKind::Button));
    m_macro1APage.Reset(pNamed(L"Macro1APage", KvXamlKind::Page));
    m_macro1BPage.Reset(pNamed(L"Macro1BPage", KvXamlKind::Page));
    m_macro1CPage.Reset(pNamed(L"Macro1CPage", KvXamlKind::Page));
    // vApplyMore calls these three pages without a null check, so a page lacking the interface has
    // to fail the construction here.
    for (const CElementRef& page : {m_macro1APage, m_macro1BPage, m_macro1CPage})
        if (!pMacroPage(page.get()))
            throw CKvHResultError(E_NOINTERFACE);
}

IPlaneMacroPage* PlaneMacroDialog::pMacroPage(IKvXamlElement* pItem) const
{
    if (!pItem)
        return nullptr;
    if (auto* p1A = dynamic_cast<IPlaneMacro1A*>(pItem))
        return p1A;
    if (auto* p1B = dynamic_cast<IPlaneMacro1B*>(pItem))
        return p1B;
    return dynamic_cast<IPlaneMacro1C*>(pItem);
}

// Gives null when nothing is selected (a negative index) or the selected item is no macro page;
// CancelEdit and IsEditing then answer false.
IPlaneMacroPage* PlaneMacroDialog::pSelectedPage() const
{
    const int i = m_macroSelector->GetSelectedIndex();
    const auto& items = m_macroSelector->GetItems();
    if (i < 0 || size_t(i) >= items.size())
        return nullptr;
    return pMacroPage(items[size_t(i)]);
}

bool PlaneMacroDialog::CancelEdit()
{
    IPlaneMacroPage* pPage = pSelectedPage();
    return pPage && pPage->CancelEdit();
}

bool PlaneMacroDialog::IsEditing()
{
    IPlaneMacroPage* pPage = pSelectedPage();
    return pPage && pPage->IsEditing();
}

void PlaneMacroDialog::vApplyMore(bool bCopy)
{
    // A box in the indeterminate state counts as off. Pages that are not shown are switched too,
    // so stepping to another macro finds it in the same mode.
    const bool bMore = m_moreCheckBox->GetIsChecked().value_or(false);
    for (const CElementRef& page : {m_macro1APage, m_macro1BPage, m_macro1CPage})
        pMacroPage(page.get())->SetMore(bMore, bCopy);
}

void PlaneMacroDialog::OnMoreToggled(IKvXamlElement*, KvXamlEventArgs&)
{
    // SetMore applies the state itself, without copying.
    if (!m_bSettingMore)
        vApplyMore(true);
}

void PlaneMacroDialog::SetMore(bool bMore)
{
    // While the flag is up, a toggle event caused by SetIsChecked does not reach vApplyMore(true),
    // which would overwrite extended values set by the host with copies of the basic ones.
    m_bSettingMore = true;
    m_moreCheckBox->SetIsChecked(bMore);
    m_bSettingMore = false;
    vApplyMore(false);
}

void PlaneMacroDialog::OnMacroStepClick(IKvXamlElement*, KvXamlEventArgs&)
{
    // Before the host reads the shown page's values and steps on, a value
    // being typed is dropped, not committed.
    CancelEdit();
}

JsonObject PlaneMacroDialog::GetPageValues(uint16_t nIndex)
{
    const auto& items = m_macroSelector->GetItems();
    if (nIndex >= items.size())
        return JsonObject();
    IPlaneMacroPage* pPage = pMacroPage(items[nIndex]);
    return pPage ? pPage->GetValues() : JsonObject();
}

void PlaneMacroDialog::SetPageValues(uint32_t nIndex, const JsonObject& values)
{
    const auto& items = m_macroSelector->GetItems();
    if (nIndex >= items.size())
        return;
    if (IPlaneMacroPage* pPage = pMacroPage(items[nIndex]))
        pPage->SetValues(values);
}

} // namespace QelBrelXamlControls
