// The wall-types page of the roof settings dialog: the wall type the roof
// wizard uses, its geometry and appearance, new and reset types, the lock,
// the texture list, and the wizard's wall placement values, all kept in the
// page object the dialog navigates with and edits in place.
#pragma once

#include "platform/winrt/WinRtStorage.h"
#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/WizardPageBase.h"
#include "xamlcontrols/XamlPage.h"

#include <memory>
#include <optional>

namespace QelBrelXamlControls {

// Joins a XAML control to the wizard page base. Dimension edits come in through the
// CommitDimensionEdit override, while IsEditing and CancelEdit pass the state and the end of an
// edit back out through the page interface.
class KapRoofSettingsWallPage : public CXamlControl, public CWizardPageBase, public IKvNavigationPage, public IKapRoofSettingsWallPage
{
public:
    KapRoofSettingsWallPage();

    // IKapRoofSettingsWallPage
    std::wstring GetPageJson() override;
    void SetWallTypes(const std::wstring& strNamesJson, const std::wstring& strDataJson) override;
    std::wstring GetWallTypeNames() override;
    std::wstring GetWallTypeData() override;
    bool CancelEdit() override { return EndDimensionEdit(); }
    // Derived from the current editor on each call, so there is no separate flag to keep in step
    // when an edit starts or ends.
    bool IsEditing() override { return pCurrentEditor() != nullptr; }
    IKvXamlElement* ArchiveReadButton() override { return m_archiveLoadItem.get(); }
    IKvXamlElement* ArchiveSaveButton() override { return m_archiveSaveItem.get(); }
    bool GetHasTypeChanged() override { return m_bHasTypeChanged; }
    void PutHasTypeChanged(bool bChanged) override;

    void OnNavigatedTo(const KvNavigationParameter& parameter) override;
    // The base's commit runs the page's own, which also stores the value.
    bool CommitDimensionEdit(IKvXamlElement* pTarget, IKvXamlElement* pEditor) override
    {
        return CommitValue(pTarget, pEditor);
    }
    bool CommitValue(IKvXamlElement* pTarget, IKvXamlElement* pEditor);

    void LoadFromJson();
    void LoadSelectedType(bool bFromOriginal);
    // An empty optional is distinct from index 0, so a caller can pass no index without a sentinel
    // such as -1.
    std::wstring StoreType(std::optional<int> index);

    // The texture list.
    void ResetTextureList();
    void StartTextureSearch(const std::wstring& strFolder);
    void FillTextureList();
    void SelectTextureByName();
    // The null test must come first, because the list pointer starts out null. A null pointer and
    // an empty list both give false; one file gives true.
    bool bHasTextureFiles() const { return m_pTextureFiles && !m_pTextureFiles->empty(); }

    void OnWallTypeSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    // Takes its arguments by pointer, unlike the other handlers here, so it can be called without
    // an event by passing null.
    void OnKindSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs* pArgs);
    void OnCavityToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void MarkTypeChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnColourChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnUnlockClicked(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void ApplyLockState();
    void OnResetTypeClicked(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNewTypeFlyoutOpening(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNewTypeNameKeyUp(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnTextureFlyoutOpening(IKvXamlElement* pSender, KvXamlEventArgs& args);

    // Returns a reference to the member, so a caller that needs the name after a later change must
    // copy it.
    const std::wstring& strPendingTexture() const { return m_strPendingTexture; }

private:
    IKvXamlElement* el(const wchar_t* pszName) const;
    bool bChecked(const wchar_t* pszName) const;
    std::wstring strSelectedTypeName() const;
    void OnTextureFilesFound(std::vector<KvStorageFile> files);

    // Starts as an empty object, so it can be dereferenced before navigation. Changing its
    // contents is seen by every holder; assigning another pointer detaches this page from them.
    std::shared_ptr<JsonObject> m_pPage = std::make_shared<JsonObject>();
    JsonObject m_original;
    bool m_bHasTypeChanged = false;
    // The list is const through this pointer, so a new result replaces the pointer, and whoever
    // still holds the old one keeps the old list.
    std::shared_ptr<const std::vector<KvStorageFile>> m_pTextureFiles;
    std::wstring m_strPendingTexture;
    std::vector<CElementRef> m_lockDisplays;
    std::vector<CElementRef> m_lockControls;
    CElementRef m_archiveLoadItem, m_archiveSaveItem;
    std::map<std::wstring, CElementRef> m_elements;
};

} // namespace QelBrelXamlControls
