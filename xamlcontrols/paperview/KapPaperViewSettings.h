// The settings page of a view's paper space: the host drives its elements;
// the page fills its paper-size and DXF file boxes, keeps two dependent
// check boxes enabled by rule, swaps the orientation icon, and builds the
// list of panel items.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

#include <map>

namespace QelBrelXamlControls {

class KapPaperViewSettings : public CXamlControl, public IKapPaperViewSettings
{
public:
    KapPaperViewSettings();
#define KV_PVS_GETTER(name) \
    IKvXamlElement* Get##name() override { return el(L## #name); }
    KV_PAPER_VIEW_SETTINGS_ELEMENTS(KV_PVS_GETTER)
#undef KV_PVS_GETTER
    IKvXamlElement* GetDxfFileItems() override { return nullptr; }
    void SetDxfFileName(const std::wstring& strName) override;
    void SetPaperSize(PrintMediaSize size) override;
    void SetDxfFolder(const std::wstring& strPath) override { m_strDxfFolder = strPath; }
    void SetAvailablePaperSizes(std::shared_ptr<const std::vector<PrintMediaSize>> pSizes) override;
    IKvXamlElement* AddPanel(int32_t nKind) override;
    void RemovePanel(IKvXamlElement* pElement) override;
    void ResetPanels() override;

    void FillPaperSizeBox();
    void ListDxfFiles();
    void OnPanelListLoaded(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnCassetteCheck5Toggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnCassetteCheck6Toggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnOrientationChecked(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnOrientationUnchecked(IKvXamlElement* pSender, KvXamlEventArgs& args);
    static void UpdateOptionsToggleVisibility(IKvXamlElement* pSender, KvVisibility visibility);

    const std::wstring& strPaperSizeName() const { return m_strPaperSizeName; }

    // The fixed paper size table.
    static const wchar_t* pszPaperName(PrintMediaSize size);
    static int32_t nPrinterPaperCode(PrintMediaSize size);

private:
    IKvXamlElement* el(const wchar_t* pszName) const;
    void vApplyCassetteRule();
    // The children of the panel list and of its first row, as the next
    // reset restores them.
    void vTakePanelSnapshot();
    void vAddDxfFile(const std::wstring& strName);

    std::wstring m_strDxfFileName;
    std::wstring m_strPaperSizeName;
    std::wstring m_strDxfFolder;
    std::shared_ptr<const std::vector<PrintMediaSize>> m_pAvailableSizes;
    std::vector<CElementRef> m_panelListSnapshot;
    std::vector<CElementRef> m_firstRowSnapshot;
    std::map<std::wstring, CElementRef> m_elements;
};

IKvActivationFactory* pMakePaperViewSettingsFactory();

class KapPaperView : public CXamlControl, public IKapPaperView
{
public:
    KapPaperView();
    void SetPaneDisplayMode(int32_t nMode) override;
    bool ConsumePaneExpanded() override;
    void OnPointerEntered(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnPointerExited(IKvXamlElement* pSender, KvXamlEventArgs& args);
    IKvXamlElement* pNavigation() const { return m_navigation.get(); }

private:
    CElementRef m_navigation;
    bool m_bHoverMode = true;
    bool m_bPaneExpanded = false;
};

} // namespace QelBrelXamlControls
