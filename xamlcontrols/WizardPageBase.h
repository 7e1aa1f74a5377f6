// What the wizard pages share: an ordered list of dimension values shown as
// text blocks, edited in place in a text box (Enter commits, Tab and
// Shift+Tab move on), active or inactive dimensions, alternative pairs of
// which one is active, and the list read from and written to the host as
// "Dimensions" and "Active".
#pragma once

#include "platform/winrt/Json.h"
#include "xamlcontrols/XamlPage.h"

#include <map>
#include <vector>

namespace QelBrelXamlControls {

class CWizardPageBase
{
public:
    CWizardPageBase() = default;
    CWizardPageBase(const CWizardPageBase&) = delete;
    CWizardPageBase& operator=(const CWizardPageBase&) = delete;

    // Copies the editor's number into the target in number text form; false,
    // changing nothing, when the text holds no number or one out of range.
    virtual bool CommitDimensionEdit(IKvXamlElement* pTarget, IKvXamlElement* pEditor);
    bool BeginDimensionEdit(IKvXamlElement* pBlock, bool bActivatePartner);
    // Closes the open editor without committing; false when none was open.
    bool EndDimensionEdit();
    IKvXamlElement* FindDimensionTextBlock(IKvXamlElement* pEditor) const;
    void OnDimensionTapped(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnDimensionEditorKeyUp(IKvXamlElement* pSender, KvXamlEventArgs& args);
    // The page's LostFocus handler of an editor: only the open one closes.
    void OnDimensionEditorLostFocus(IKvXamlElement* pSender, KvXamlEventArgs& args);
    JsonObject GetPageState() const;
    void SetPageState(const JsonObject* pState);

    IKvXamlElement* pCurrentEditor() const { return CurrentEditor.get(); }
    const std::vector<bool>& ActiveFlags() const { return m_activeFlags; }

protected:
    ~CWizardPageBase() = default;

    // Filled by the derived page after its markup is loaded.
    void vAddEditor(IKvXamlElement* pBlock, IKvXamlElement* pEditor);
    void vAddDimensionBlock(IKvXamlElement* pBlock) { DimensionBlocks.emplace_back(pBlock); }
    void vAddPartners(IKvXamlElement* pFirst, IKvXamlElement* pSecond);
    void vClearCurrentEditor() { CurrentEditor.Reset(nullptr); }
    int nDimensionIndex(const IKvXamlElement* pBlock) const;
    // Gives every dimension with a flag its active or inactive look.
    void vApplyActiveLooks();

    std::map<IKvXamlElement*, CElementRef> Editors;
    CElementRef CurrentEditor;
    std::vector<CElementRef> DimensionBlocks;
    std::vector<bool> m_activeFlags;
    std::vector<std::pair<CElementRef, CElementRef>> Partners;

private:
    std::vector<CElementRef> m_editorKeys;  // keeps the keys of Editors alive
};

} // namespace QelBrelXamlControls
