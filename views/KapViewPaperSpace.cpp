// The paper-space properties of the plan view. The plan hosts no paper view
// of its own, so the paper space it stands for is the project's: the default
// sheet settings that the sheets of every new cassette start from. The
// component's settings page shows them, and each change the user makes on
// it is taken into the project at once, as a properties page does.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "dialogs/XamlDialog.h"
#include "project/SettingsResolver.h"
#include "runtime/PrintHelpers.h"
#include "views/CassettePaperSpaceSettings.h"
#include "platform/win32/WinGuid.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtDispatcher.h"
#include "platform/winrt/WinRtText.h"
#include "xamlcontrols/QelBrelXamlControls.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kvpaperspace
{
using namespace QelBrelXamlControls;

const wchar_t* const pszPageClass = L"QelBrelXamlControls.KapPaperViewSettings";
const wchar_t* const pszAppClass = L"QelBrelXamlControls.App";
// The folder of the panel drawing files.
constexpr short nDirectoriesSection = 0;
constexpr short nDrawingFilesKey = 4;
constexpr int nPanelKinds = 5;

// The paper sizes of the page's table that the default printer prints; all
// of them when it prints none (or there is no printer to ask), so that the
// sheet can still be set up before a printer is.
std::vector<PrintMediaSize> aPrintableSizes(IKapPaperViewSettingsStatics& statics)
{
    std::vector<PrintMediaSize> aSizes = statics.GetPaperSizes();
    std::vector<PrintMediaSize> aPrintable;
    for (PrintMediaSize size : aSizes)
        if (bPrinterHasPaper((short)statics.ToPrinterPaperSize(size)))
            aPrintable.push_back(size);
    return aPrintable.empty() ? aSizes : aPrintable;
}

// A text of the component's own string resources, so that the page and
// its heading speak with one voice.
std::wstring strComponentText(const wchar_t* pszKey)
{
    IKvActivationFactory* pFactory = nullptr;
    if (KvGetActivationFactory(pszAppClass, &pFactory) != S_OK || pFactory == nullptr)
        return std::wstring();
    auto* pStatics = dynamic_cast<IAppStatics*>(pFactory);
    std::wstring strText = pStatics != nullptr ? pStatics->GetResourceString(pszKey) : std::wstring();
    pFactory->Release();
    return strText;
}

std::wstring strSelectedText(IKvXamlElement* pBox)
{
    IKvXamlElement* pItem = pBox != nullptr ? pBox->GetSelectedItem() : nullptr;
    const std::wstring* p = pItem != nullptr ? std::get_if<std::wstring>(&pItem->GetValue(L"Content")) : nullptr;
    return p != nullptr ? *p : std::wstring();
}

// The kinds the add button's menu offers, in its order: those with a view
// of their own.
const int anAddKinds[] = {ePanelCassette, ePanelDecking, ePanelProfile};

void vRemovePanel(const IKvXamlElement::WeakRef& page, const IKvXamlElement::WeakRef& toggle)
{
    IKvXamlElement* pContent = page.Resolve();
    IKvXamlElement* pToggle = toggle.Resolve();
    if (auto* pPage = dynamic_cast<IKapPaperViewSettings*>(pContent); pPage != nullptr && pToggle != nullptr)
        pPage->RemovePanel(pToggle);
    if (pToggle != nullptr)
        pToggle->Release();
    if (pContent != nullptr)
        pContent->Release();
}

// The main toggle of each standard panel kind, in kind order.
IKvXamlElement* pPanelToggle(IKapPaperViewSettings& page, int nKind)
{
    switch (nKind)
    {
    case 0: return page.GetCassetteViewToggle();
    case 1: return page.GetDeckingViewToggle();
    case 2: return page.GetPanelToggle2();
    case 3: return page.GetPanelToggle3();
    case 4: return page.GetProfileViewToggle();
    }
    return nullptr;
}
} // namespace kvpaperspace

void CKapView::vEditPaperSpaceProperties()
{
    using namespace kvpaperspace;
    CKapDoc* pDoc = GetDocument();
    CCassettePaperSpaceSettings* pSettings = pDoc != nullptr ? pDoc->pGetCassettePaperSpaceSettings() : nullptr;
    if (pSettings == nullptr)
        return;
    IKvActivationFactory* pFactory = nullptr;
    if (KvGetActivationFactory(pszPageClass, &pFactory) != S_OK || pFactory == nullptr)
        return;
    auto* pStatics = dynamic_cast<IKapPaperViewSettingsStatics*>(pFactory);
    IKvXamlElement* pContent = KvActivateInstance(pszPageClass);
    auto* pPage = dynamic_cast<IKapPaperViewSettings*>(pContent);
    if (pStatics == nullptr || pPage == nullptr)
    {
        if (pContent != nullptr)
            pContent->Release();
        pFactory->Release();
        return;
    }

    // The project's own paper space is the default one.
    const std::wstring strHeading = strComponentText(L"Default") + L" " + strComponentText(L"settings");
    pPage->GetSettingsHeading()->SetValue(L"Content", strHeading);
    // The button leads to a cassette's own sheet, and this is none.
    pPage->GetCassettePaperSpaceButton()->SetVisibility(KvVisibility::Collapsed);
    pPage->SetAvailablePaperSizes(std::make_shared<const std::vector<PrintMediaSize>>(aPrintableSizes(*pStatics)));
    pPage->SetPaperSize(PrintMediaSize(pSettings->m_nPaperSize));
    CString strFolder;
    strGetSetting(nDirectoriesSection, nDrawingFilesKey, strFolder);
    pPage->SetDxfFolder(KvToWide(strFolder));
    pPage->SetDxfFileName(KvToWide(pSettings->m_strDrawingFile));
    pPage->GetOrientationToggle()->SetIsChecked(pSettings->m_bLandscape);
    for (int nKind = 0; nKind < nPanelKinds; ++nKind)
        pPanelToggle(*pPage, nKind)->SetIsChecked(pSettings->m_PanelTypes.IsFlagSet(nKind));
    // The production system's arrangements are not known to this program:
    // the box offers none and the one the settings came from, and the
    // choice is the arrangement new cassettes take their sheets from.
    IKvXamlElement* pArrangements = pPage->GetArrangementBox();
    pArrangements->ClearItems();
    for (const CString& strName : {CString(), pSettings->m_strArrangementName})
    {
        if (!strName.IsEmpty() || pArrangements->GetItems().empty())
        {
            auto* pItem = new IKvXamlElement(KvXamlKind::ComboBoxItem);
            pItem->SetValue(L"Content", KvToWide(strName));
            pArrangements->AddItem(pItem);
            pItem->Release();
        }
    }
    pArrangements->SetSelectedIndex(int(pArrangements->GetItems().size()) - 1);
    // A sheet's pages, the arranging of its panels and the options of its
    // panels belong to a cassette's sheet, not to the project's default.
    for (IKvXamlElement* pElement :
         {pPage->GetPageButton1(), pPage->GetPageButton2(), pPage->GetPageButton8(), pPage->GetArrangementButton()})
        pElement->SetVisibility(KvVisibility::Collapsed);
    // No Part says which view setting each option control of the cassette
    // and decking views shows; the profile view's four boxes are the four
    // switches its viewport reads, in their order.
    for (IKvXamlElement* pOptions : {pPage->GetCassetteViewOptionsToggle(), pPage->GetDeckingViewOptionsToggle()})
        pOptions->SetIsEnabled(false);
    pPage->GetProfileViewButton()->SetVisibility(KvVisibility::Collapsed);

    // Each change goes into the settings as it is made.
    auto vChanged = [pDoc] { pDoc->vSetModified(false); };
    pPage->GetPaperSizeBox()->AddHandler(L"SelectionChanged", [=](IKvXamlElement* pBox, KvXamlEventArgs&) {
        const std::wstring strName = strSelectedText(pBox);
        const PrintMediaSize size = strName.empty() ? PrintMediaSize::Default : pStatics->PaperSizeFromName(strName);
        if (size == PrintMediaSize::Default || int(size) == pSettings->m_nPaperSize)
            return;
        pSettings->m_nPaperSize = int(size);
        vChanged();
    });
    pPage->GetDxfFileBox()->AddHandler(L"SelectionChanged", [=](IKvXamlElement* pBox, KvXamlEventArgs&) {
        if (pBox->GetSelectedItem() == nullptr)
            return;
        const CString strFile = KvFromWide(strSelectedText(pBox));
        if (strFile.CompareNoCase(pSettings->m_strDrawingFile) == 0)
            return;
        pSettings->m_strDrawingFile = strFile;
        vChanged();
    });
    pArrangements->AddHandler(L"SelectionChanged", [=](IKvXamlElement* pBox, KvXamlEventArgs&) {
        if (pBox->GetSelectedItem() == nullptr)
            return;
        const CString strName = KvFromWide(strSelectedText(pBox));
        if (strName == pSettings->m_strArrangementName)
            return;
        pSettings->m_strArrangementName = strName;
        vChanged();
    });
    // The default sheet's extra panels, and those the user adds: unchecking
    // a panel's toggle takes the panel away.
    const IKvXamlElement::WeakRef page = pContent->GetWeakRef();
    auto vShowPanel = [=](int nKind, const GUID& guid) {
        IKvXamlElement* pToggle = pPage->AddPanel(nKind);
        if (pToggle == nullptr)
            return;
        pToggle->AddHandler(L"Unchecked", [=](IKvXamlElement* pSender, KvXamlEventArgs&) {
            std::vector<CPaperSpacePanel>& aPanels = pSettings->m_aPanels;
            aPanels.erase(std::remove_if(aPanels.begin(), aPanels.end(),
                                         [&](const CPaperSpacePanel& panel) { return IsEqualGUID(panel.m_guid, guid); }),
                          aPanels.end());
            vChanged();
            // The item goes once its toggle's own event is over.
            KvDispatcherRunAsync([page, toggle = pSender->GetWeakRef()] { vRemovePanel(page, toggle); });
        });
    };
    pPage->ResetPanels();
    for (const CPaperSpacePanel& panel : pSettings->m_aPanels)
        vShowPanel(panel.m_nType, panel.m_guid);
    if (IKvXamlElement* pFlyout = pPage->GetAddPanelButton()->GetFlyout())
    {
        const std::vector<IKvXamlElement*>& aItems = pFlyout->GetItems();
        for (size_t i = 0; i < aItems.size() && i < std::size(anAddKinds); ++i)
            aItems[i]->AddClickHandler([=, nKind = anAddKinds[i]](IKvXamlElement*) {
                GUID guid{};
                if (CoCreateGuid(&guid) != S_OK)
                    return;
                pSettings->m_aPanels.emplace_back(nKind, guid);
                vShowPanel(nKind, guid);
                pFlyout->Hide();
                vChanged();
            });
    }
    auto vOnToggle = [=](IKvXamlElement* pToggle, std::function<void(bool)> fnSet) {
        for (const wchar_t* pszEvent : {L"Checked", L"Unchecked"})
            pToggle->AddHandler(pszEvent, [=](IKvXamlElement* p, KvXamlEventArgs&) {
                fnSet(p->GetIsChecked().value_or(false));
                vChanged();
            });
    };
    vOnToggle(pPage->GetOrientationToggle(), [pSettings](bool b) { pSettings->m_bLandscape = b; });
    IKvXamlElement* pProfileOptions = pPage->GetProfileViewOptions();
    for (const wchar_t* pszEvent : {L"Checked", L"Unchecked"})
        pPage->GetProfileViewOptionsToggle()->AddHandler(pszEvent, [pProfileOptions](IKvXamlElement* p, KvXamlEventArgs&) {
            pProfileOptions->SetVisibility(p->GetIsChecked().value_or(false) ? KvVisibility::Visible : KvVisibility::Collapsed);
        });
    const std::pair<IKvXamlElement*, bool CProfileViewSettings::*> aProfileSwitches[] = {
        {pPage->GetProfileViewCheck1(), &CProfileViewSettings::m_bVerticalOverall},
        {pPage->GetProfileViewCheck2(), &CProfileViewSettings::m_bHorizontalOverall},
        {pPage->GetProfileViewCheck3(), &CProfileViewSettings::m_bMetalWebJoists},
        {pPage->GetProfileViewCheck4(), &CProfileViewSettings::m_bRimBoards},
    };
    for (const auto& [pCheck, pSwitch] : aProfileSwitches)
    {
        pCheck->SetIsChecked(pSettings->m_ProfileView.*pSwitch);
        vOnToggle(pCheck, [pSettings, pSwitch = pSwitch](bool b) { pSettings->m_ProfileView.*pSwitch = b; });
    }
    for (int nKind = 0; nKind < nPanelKinds; ++nKind)
        vOnToggle(pPanelToggle(*pPage, nKind), [pSettings, nKind](bool b) { pSettings->m_PanelTypes.SetFlag(nKind, b); });

    {
        CXamlDialog dlg(pContent, KvFromWide(strHeading));
        dlg.vAddEndKey(VK_ESCAPE, IDCANCEL);
        dlg.DoModal();
    }
    pContent->Release();
    pFactory->Release();
}
