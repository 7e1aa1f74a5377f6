// The interfaces of the component's runtime classes, as a host sees them:
// it activates a class by its full name ("QelBrelXamlControls.<Class>") and
// reaches these interfaces on the instance or its factory with dynamic_cast.
// Nothing here is code of the component; it is its contract.
#pragma once

#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtActivation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QelBrelXamlControls {

// Statics of "QelBrelXamlControls.App", offered by its factory.
class IAppStatics
{
public:
    // The component's string stored under the key; empty for a key it lacks.
    virtual std::wstring GetResourceString(const std::wstring& strKey) = 0;

protected:
    ~IAppStatics() = default;
};

// "QelBrelXamlControls.KapTabView": the document tab strip.
class IKapTabView
{
public:
    // The markup's tab view, or null; no reference is added.
    virtual IKvXamlElement* GetFileTabView() = 0;
    virtual void PutFileTabView(IKvXamlElement* pTabView) = 0;

protected:
    ~IKapTabView() = default;
};

// "QelBrelXamlControls.ImageComboBoxItem": an entry of an image combo box.
class IImageComboBoxItem
{
public:
    virtual std::wstring GetItemText() = 0;
    virtual void PutItemText(const std::wstring& strText) = 0;
    // The stored bitmap image, or null; no reference is added.
    virtual IKvXamlElement* GetItemImage() = 0;
    // Keeps the image only when it is a bitmap image; anything else clears it.
    virtual void PutItemImage(IKvXamlElement* pImage) = 0;
    virtual std::wstring GetTag() = 0;
    virtual void PutTag(const std::wstring& strTag) = 0;

protected:
    ~IImageComboBoxItem() = default;
};

} // namespace QelBrelXamlControls

namespace QelBrelXamlControls {

// "QelBrelXamlControls.QelColourPicker": the platform's colour picker with a
// row of preset colour swatches.
class IQelColourPicker
{
public:
    // The inner colour picker; no reference is added.
    virtual IKvXamlElement* GetColourPickerCtrl() = 0;
    virtual void PutColourPickerCtrl(IKvXamlElement* pPicker) = 0;
    // Registers on the inner picker's own ColorChanged event.
    virtual KvEventToken AddColourChanged(IKvXamlElement::EventHandler fnHandler) = 0;
    virtual void RemoveColourChanged(KvEventToken token) = 0;

protected:
    ~IQelColourPicker() = default;
};

} // namespace QelBrelXamlControls

namespace QelBrelXamlControls {

// "QelBrelXamlControls.PlaneMacro1A", "...1B", "...1C": one roof-plane macro
// page each; their interfaces IPlaneMacro1A, IPlaneMacro1B and IPlaneMacro1C
// share these operations.
class IPlaneMacroPage
{
public:
    // Closes an open in-place editor without committing; true when one was open.
    virtual bool CancelEdit() = 0;
    virtual bool IsEditing() = 0;
    // {"Dimensions": [...], "Active": [...]} of the visible dimensions.
    virtual JsonObject GetValues() = 0;
    virtual void SetValues(const JsonObject& values) = 0;
    // Basic or extended ("More") dimension set; with bCopy the extended
    // values are filled from their basic counterparts.
    virtual void SetMore(bool bMore, bool bCopy) = 0;

protected:
    ~IPlaneMacroPage() = default;
};

class IPlaneMacro1A : public virtual IPlaneMacroPage
{
protected:
    ~IPlaneMacro1A() = default;
};

class IPlaneMacro1B : public virtual IPlaneMacroPage
{
protected:
    ~IPlaneMacro1B() = default;
};

class IPlaneMacro1C : public virtual IPlaneMacroPage
{
protected:
    ~IPlaneMacro1C() = default;
};

// "QelBrelXamlControls.PlaneMacroDialog": the XAML page of the host's
// roof-surface macro dialog. The wizard buttons and the macro step buttons
// are the host's to handle; no references are added by the getters.
class IPlaneMacroDialog
{
public:
    virtual bool CancelEdit() = 0;
    virtual bool IsEditing() = 0;
    virtual IKvXamlElement* PreviousMacroButton() = 0;
    virtual IKvXamlElement* NextMacroButton() = 0;
    virtual IKvXamlElement* MacroSelector() = 0;
    virtual IKvXamlElement* CancelButton() = 0;
    virtual IKvXamlElement* BackButton() = 0;
    virtual IKvXamlElement* NextButton() = 0;
    virtual IKvXamlElement* FinishButton() = 0;
    virtual IKvXamlElement* MoreCheckBox() = 0;
    virtual void SetMore(bool bMore) = 0;
    // An empty object for an index past the items or an item that is no macro page.
    virtual JsonObject GetPageValues(uint16_t nIndex) = 0;
    virtual void SetPageValues(uint32_t nIndex, const JsonObject& values) = 0;

protected:
    ~IPlaneMacroDialog() = default;
};

} // namespace QelBrelXamlControls

namespace QelBrelXamlControls {

// "QelBrelXamlControls.KapRoofSettingsWallPage": the wall-types page of the
// roof settings dialog.
class IKapRoofSettingsWallPage
{
public:
    virtual std::wstring GetPageJson() = 0;
    // Raises CKvHResultError(WEB_E_INVALID_JSON_STRING) for text that is no
    // JSON array (names) or object (data); nothing changes then.
    virtual void SetWallTypes(const std::wstring& strNamesJson, const std::wstring& strDataJson) = 0;
    virtual std::wstring GetWallTypeNames() = 0;
    virtual std::wstring GetWallTypeData() = 0;
    virtual bool CancelEdit() = 0;
    virtual bool IsEditing() = 0;
    virtual IKvXamlElement* ArchiveReadButton() = 0;
    virtual IKvXamlElement* ArchiveSaveButton() = 0;
    virtual bool GetHasTypeChanged() = 0;
    virtual void PutHasTypeChanged(bool bChanged) = 0;

protected:
    ~IKapRoofSettingsWallPage() = default;
};

// "QelBrelXamlControls.KapRoofSettings": the first step of the roof wizard.
class IKapRoofSettings
{
public:
    virtual bool CancelEdit() = 0;
    virtual bool IsEditing() = 0;
    virtual std::wstring GetSettingsJson() = 0;
    virtual IKvXamlElement* CancelButton() = 0;
    virtual IKvXamlElement* BackButton() = 0;
    virtual IKvXamlElement* NextButton() = 0;
    virtual IKvXamlElement* FinishButton() = 0;

protected:
    ~IKapRoofSettings() = default;
};

// Offered by the factory of "QelBrelXamlControls.KapRoofSettings", which
// has no parameterless activation (E_NOTIMPL).
class IKapRoofSettingsFactory
{
public:
    virtual HRESULT CreateInstance(const std::wstring& strSettingsJson, IKvXamlElement** ppInstance) = 0;

protected:
    ~IKapRoofSettingsFactory() = default;
};

} // namespace QelBrelXamlControls

// The named elements of the paper view settings page the host reaches, in
// interface order.
#define KV_PAPER_VIEW_SETTINGS_ELEMENTS(X)                                                                          \
    X(PageButton8) X(PageButton1) X(ArrangementButton) X(PageButton2) X(DxfFileBox) X(PaperSizeBox)                 \
    X(ArrangementBox) X(OrientationToggle) X(CassettePaperSpaceButton) X(CassetteViewToggle) X(ProfileViewToggle)   \
    X(DeckingViewToggle) X(PanelToggle2) X(PanelToggle3) X(CassetteViewOptionsToggle) X(ProfileViewOptionsToggle)   \
    X(DeckingViewOptionsToggle) X(CassetteViewCheck1) X(CassetteViewCheck2) X(CassetteViewCombo1)                  \
    X(CassetteViewCombo2) X(ProfileViewCheck3) X(ProfileViewCheck4) X(ProfileViewButton) X(ProfileViewCheck1)       \
    X(ProfileViewCheck2) X(CassetteViewCheck3) X(CassetteViewCheck4) X(CassetteViewCheck5) X(CassetteViewCheck7)    \
    X(CassetteViewCheck6) X(CassetteViewCheck8) X(DeckingViewCheck4) X(DeckingViewCheck5) X(DeckingViewCheck6)      \
    X(DeckingViewCheck1) X(DeckingViewCombo) X(DeckingViewCheck2) X(DeckingViewCheck3) X(SettingsHeading)           \
    X(PageTextBox) X(PageFlyout) X(PageButton3) X(PageButton4) X(PageButton5) X(PageButton6) X(PageButton7)        \
    X(AddPanelButton) X(CassetteViewOptions) X(DeckingViewOptions) X(ProfileViewOptions)

namespace QelBrelXamlControls {

// Windows.Graphics.Printing.PrintMediaSize, the values the page knows.
enum class PrintMediaSize : int
{
    Default = 0,
    IsoA1 = 7,
    IsoA2 = 8,
    IsoA3 = 9,
    IsoA4 = 12,
    IsoA5 = 15,
};

// "QelBrelXamlControls.KapPaperViewSettings": the settings page of a
// view's paper space, driven by the host through its elements.
class IKapPaperViewSettings
{
public:
#define KV_PVS_GETTER(name) virtual IKvXamlElement* Get##name() = 0;
    KV_PAPER_VIEW_SETTINGS_ELEMENTS(KV_PVS_GETTER)
#undef KV_PVS_GETTER
    // Always null.
    virtual IKvXamlElement* GetDxfFileItems() = 0;
    virtual void SetDxfFileName(const std::wstring& strName) = 0;
    virtual void SetPaperSize(PrintMediaSize size) = 0;
    virtual void SetDxfFolder(const std::wstring& strPath) = 0;
    virtual void SetAvailablePaperSizes(std::shared_ptr<const std::vector<PrintMediaSize>> pSizes) = 0;
    // The new item's main toggle (no reference added), or null.
    virtual IKvXamlElement* AddPanel(int32_t nKind) = 0;
    virtual void RemovePanel(IKvXamlElement* pElement) = 0;
    virtual void ResetPanels() = 0;

protected:
    ~IKapPaperViewSettings() = default;
};

// Offered by the factory of "QelBrelXamlControls.KapPaperViewSettings".
class IKapPaperViewSettingsStatics
{
public:
    virtual PrintMediaSize PaperSizeFromName(const std::wstring& strName) = 0;
    virtual int32_t ToPrinterPaperSize(PrintMediaSize size) = 0;
    virtual std::vector<PrintMediaSize> GetPaperSizes() = 0;

protected:
    ~IKapPaperViewSettingsStatics() = default;
};

// "QelBrelXamlControls.KapPaperView": the paper view's navigation pane.
class IKapPaperView
{
public:
    virtual void SetPaneDisplayMode(int32_t nMode) = 0;
    virtual bool ConsumePaneExpanded() = 0;

protected:
    ~IKapPaperView() = default;
};

} // namespace QelBrelXamlControls

namespace QelBrelXamlControls {

// "QelBrelXamlControls.KapPropertiesPaneFrame": the frame of the
// properties panes and their channel back to the host.
class IKapPropertiesPaneFrame
{
public:
    using PropertiesChangedHandler = std::function<void(IKvXamlElement* pSender, const std::wstring& strProperties)>;
    virtual KvEventToken AddPropertiesChanged(PropertiesChangedHandler fnHandler) = 0;
    virtual void RemovePropertiesChanged(KvEventToken token) = 0;
    virtual void RaisePropertiesChanged(IKvXamlElement* pSender, const std::wstring& strProperties) = 0;
    // Hands the keyboard focus to the user control around the frame's border.
    virtual void ReleaseFocus() = 0;

protected:
    ~IKapPropertiesPaneFrame() = default;
};

// "QelBrelXamlControls.KapPropertiesPageSelector": the tab strip of the
// properties pane, one tab per object kind.
class IKapPropertiesPageSelector
{
public:
    using PaneVisibilityChangedHandler = std::function<void(IKvXamlElement* pSender, bool bCollapsed)>;
    virtual void ClearPages() = 0;
    // Fails with the platform's JSON error for text that is no JSON object.
    virtual HRESULT AddPage(const std::wstring& strCaption, const std::wstring& strPaneType, const std::wstring& strProperties) = 0;
    // E_NOINTERFACE for an element that is no properties pane frame.
    virtual HRESULT SetFrame(IKvXamlElement* pFrame) = 0;
    virtual KvEventToken AddPaneVisibilityChanged(PaneVisibilityChangedHandler fnHandler) = 0;
    virtual void RemovePaneVisibilityChanged(KvEventToken token) = 0;
    virtual int32_t CurrentTypeId() = 0;
    virtual void ShowPage(int32_t nTypeId) = 0;

protected:
    ~IKapPropertiesPageSelector() = default;
};

} // namespace QelBrelXamlControls

namespace QelBrelXamlControls {

// Default interfaces with no methods of their own: a host tells the class of
// an instance by them.
class IKapXamlToolbar
{
protected:
    virtual ~IKapXamlToolbar() = default;
};
class IKapMinXamlToolbar
{
protected:
    virtual ~IKapMinXamlToolbar() = default;
};
class IKapTrussPropertiesPane
{
protected:
    virtual ~IKapTrussPropertiesPane() = default;
};
class IKapWallPropertiesPane
{
protected:
    virtual ~IKapWallPropertiesPane() = default;
};
class IKapSurfacePropertiesPane
{
protected:
    virtual ~IKapSurfacePropertiesPane() = default;
};
class IKapOPropertiesPane
{
protected:
    virtual ~IKapOPropertiesPane() = default;
};
class IKapLinePropertiesPane
{
protected:
    virtual ~IKapLinePropertiesPane() = default;
};
class IKapMLinePropertiesPane
{
protected:
    virtual ~IKapMLinePropertiesPane() = default;
};
class IKapViewportPropertiesPane
{
protected:
    virtual ~IKapViewportPropertiesPane() = default;
};
class IKapRoofSettingsSurfacePage
{
protected:
    virtual ~IKapRoofSettingsSurfacePage() = default;
};
class IKapRoofSettingsTextboxPage
{
protected:
    virtual ~IKapRoofSettingsTextboxPage() = default;
};
class IZOLMainMenu
{
protected:
    virtual ~IZOLMainMenu() = default;
};
class IZOLKonMenu
{
protected:
    virtual ~IZOLKonMenu() = default;
};
class IZOLPlrMenu
{
protected:
    virtual ~IZOLPlrMenu() = default;
};
class IZOLTxrMenu
{
protected:
    virtual ~IZOLTxrMenu() = default;
};
class IInvBoolConverter
{
protected:
    virtual ~IInvBoolConverter() = default;
};

} // namespace QelBrelXamlControls
