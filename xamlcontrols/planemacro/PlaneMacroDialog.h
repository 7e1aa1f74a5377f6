// The XAML page of the host's roof-surface macro dialog: the macro pages in
// a selector, the "More" check box that switches all pages between their
// basic and extended dimensions, the macro step buttons and the wizard
// buttons. It keeps no values: it forwards them between host and pages by
// item index.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class CPlaneMacroPage;

class PlaneMacroDialog : public CXamlControl, public IPlaneMacroDialog
{
public:
    PlaneMacroDialog();
    bool CancelEdit() override;
    bool IsEditing() override;
    IKvXamlElement* PreviousMacroButton() override { return m_previousMacroButton.get(); }
    IKvXamlElement* NextMacroButton() override { return m_nextMacroButton.get(); }
    IKvXamlElement* MacroSelector() override { return m_macroSelector.get(); }
    IKvXamlElement* CancelButton() override { return m_cancelButton.get(); }
    IKvXamlElement* BackButton() override { return m_backButton.get(); }
    IKvXamlElement* NextButton() override { return m_nextButton.get(); }
    IKvXamlElement* FinishButton() override { return m_finishButton.get(); }
    IKvXamlElement* MoreCheckBox() override { return m_moreCheckBox.get(); }
    void SetMore(bool bMore) override;
    JsonObject GetPageValues(uint16_t nIndex) override;
    void SetPageValues(uint32_t nIndex, const JsonObject& values) override;

    void OnMoreToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnMacroStepClick(IKvXamlElement* pSender, KvXamlEventArgs& args);

private:
    IPlaneMacroPage* pMacroPage(IKvXamlElement* pItem) const;
    IPlaneMacroPage* pSelectedPage() const;
    void vApplyMore(bool bCopy);

    CElementRef m_cancelButton, m_backButton, m_nextButton, m_finishButton;
    CElementRef m_macroSelector, m_moreCheckBox, m_previousMacroButton, m_nextMacroButton;
    CElementRef m_macro1APage, m_macro1BPage, m_macro1CPage;
    bool m_bSettingMore = false;
};

} // namespace QelBrelXamlControls
