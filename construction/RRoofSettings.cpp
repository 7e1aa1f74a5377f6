/*
 * Carries wall types and wall defaults between the document and the roof settings page as JSON.
 * vBuildRoofSettings writes the page's object and vApplyRoofSettings reads it back, so both must
 * agree on keys and index shifts. The same two wall type converters serve the archive buttons,
 * which exchange types between a wall archive and the page without touching the document.
 * vConnectWallPageArchive attaches those buttons when the navigation first shows the page.
 */
#include "construction/RRoofSettings.h"

#include <cstdint>
#include <string>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxTempl.h"
#include "platform/winrt/WinRtText.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "walls/RWallArchive.h"
#include "walls/RWallType.h"
#include "xamlcontrols/QelBrelXamlControls.h"

#include <memory>

const wchar_t* const pszRoofSettingsWallPage = L"QelBrelXamlControls.KapRoofSettingsWallPage";

namespace kvroofsettings
{
const wchar_t* const pszNames = L"$WALL_TYPE_NAMES";
const wchar_t* const pszData = L"$WALL_TYPE_DATA";
const wchar_t* const pszSelected = L"$SELECTED_TYPE";
const wchar_t* const pszReferenceLine = L"$REFERENCE_LINE";
const wchar_t* const pszDirection = L"$DIRECTION";
const wchar_t* const pszUpperEdge = L"$UPPER_EDGE";
const wchar_t* const pszLowerEdge = L"$LOWER_EDGE";
const wchar_t* const pszZDiff = L"$ZDIFF";
const wchar_t* const pszOffset = L"$OFFSET";
const wchar_t* const pszExe = L"$INI_ENT_EXE";

const wchar_t* const pszKind = L"$TYPE";
const wchar_t* const pszWidth = L"$WIDTH";
const wchar_t* const pszCavity = L"$CAVITY_WALL";
const wchar_t* const pszSupport = L"$OUTSIDE_SUPPORT";
const wchar_t* const pszTexture = L"$TEXTURE";
const wchar_t* const pszTextureScale = L"$TEXTURE_SCALE";
const wchar_t* const pszUseColour = L"$USE_COLOUR";
const wchar_t* const pszColour = L"$COLOUR";
const wchar_t* const pszDistances = L"$DISTANCES";
const wchar_t* const pszWallPlateDepth = L"$WALLPLATE_DEPTH";

// Indices into the project's common settings. Integers and reals are numbered separately, so the 2
// for the direction and the 2 for the upper edge do not clash.
constexpr int nIntReferenceLine = 1;
constexpr int nIntDirection = 2;
constexpr int nRealUpperEdge = 2;
constexpr int nRealLowerEdge = 3;
constexpr int nRealZDiff = 31;
constexpr int nRealOffset = 30;
constexpr short nDirectoriesSection = 0;
constexpr short nExeKey = 7;
// A wall without a cavity has one layer: its gap and its thickness.
constexpr unsigned nPlainLayerValues = 2;

JsonValue number(double d) { return JsonValue::CreateNumberValue(d); }

bool bNamedBool(const JsonObject& obj, const wchar_t* pszKey, bool bDefault)
{
    // The default covers only a key that is absent; a value that is present is read as it stands.
    return obj.GetNamedValue(pszKey, JsonValue::CreateBooleanValue(bDefault)).GetBoolean();
}

double dNamedNumber(const JsonObject& obj, const wchar_t* pszKey, double dDefault)
{
    return obj.GetNamedValue(pszKey, number(dDefault)).GetNumber();
}
} // namespace kvroofsettings

void vWallTypesToJson(const CRWallTypeAr& aTypes, JsonArray& names, JsonObject& data)
{
    using namespace kvroofsettings;
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
    {
        const CRWallType* pType = aTypes.GetAt(i);
        if (pType == nullptr)
            continue;
        // The name goes into the array, which keeps the order, and is also the key of the type's
        // data. Two types of one name would share a single data entry, the later one's.
        names.Append(JsonValue::CreateStringValue(pType->m_strName));
        JsonObject type;
        type.SetNamedValue(pszKind, number(pType->m_nKind));
        type.SetNamedValue(pszWidth, number(pType->m_dWidth));
        // The flag is derived from the layers, not stored in the type; on the way back it decides
        // how many distances are kept and where the width comes from.
        type.SetNamedValue(pszCavity, JsonValue::CreateBooleanValue(pType->nGetLayerCount() > 1));
        type.SetNamedValue(pszSupport, JsonValue::CreateBooleanValue(pType->bIsSupport()));
        type.SetNamedValue(pszTexture, JsonValue::CreateStringValue(pType->strGetTexture()));
        type.SetNamedValue(pszTextureScale, number(pType->nGetTextureFactor()));
        const CRPrintColor& colour = pType->m_PrintColor;
        type.SetNamedValue(pszUseColour, JsonValue::CreateBooleanValue(colour.bUse));
        // Going through an unsigned 32-bit value keeps a colour with its top bit set from turning
        // negative; a double holds every such value exactly.
        type.SetNamedValue(pszColour, number((double)(uint32_t)colour.crGet()));
        JsonArray distances;
        for (INT_PTR k = 0; k < pType->m_arLayers.GetSize(); ++k)
            distances.Append(number(pType->m_arLayers[k]));
        type.SetNamedValue(pszDistances, JsonValue::CreateArrayValue(distances));
        type.SetNamedValue(pszWallPlateDepth, number(pType->m_dWallPlateDepth));
        data.SetNamedValue(KvToWide(pType->m_strName), JsonValue::CreateObjectValue(type));
    }
}

void vBuildRoofSettings(CKapDoc* pDoc, JsonObject& settings)
{
    using namespace kvroofsettings;
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr || pDoc->pGetWallTypeAr() == nullptr)
        return;
    const CRCommon& common = *pDoc->pGetCommon();
    const CRWallTypeAr& aTypes = *pDoc->pGetWallTypeAr();
    JsonArray names;
    JsonObject data;
    vWallTypesToJson(aTypes, names, data);
    JsonObject page;
    page.SetNamedValue(pszNames, JsonValue::CreateArrayValue(names));
    page.SetNamedValue(pszData, JsonValue::CreateObjectValue(data));
    // A current type that is not in the array is shown as the first entry.
    const int nSelected = iFindInArray(aTypes, pDoc->pGetCurrentWallType());
    page.SetNamedValue(pszSelected, number(nSelected < 0 ? 0 : nSelected));
    page.SetNamedValue(pszReferenceLine, number(common.nGetInt(nIntReferenceLine)));
    // The project counts directions from 1 and the page from 0: a stored 1 is sent as 0, and
    // vApplyRoofSettings adds the 1 again.
    page.SetNamedValue(pszDirection, number(common.nGetInt(nIntDirection) - 1));
    page.SetNamedValue(pszUpperEdge, number(common.dGetReal(nRealUpperEdge)));
    page.SetNamedValue(pszLowerEdge, number(common.dGetReal(nRealLowerEdge)));
    page.SetNamedValue(pszZDiff, number(common.dGetReal(nRealZDiff)));
    page.SetNamedValue(pszOffset, number(common.dGetReal(nRealOffset)));
    // Sent for the page's use only; vApplyRoofSettings does not read it back.
    page.SetNamedValue(pszExe, JsonValue::CreateStringValue(strGetSetting(nDirectoriesSection, nExeKey)));
    settings.SetNamedValue(pszRoofSettingsWallPage, JsonValue::CreateObjectValue(page));
}

void vWallTypesFromJson(const JsonArray& names, const JsonObject& data, CRWallTypeAr& aTypes)
{
    using namespace kvroofsettings;
    // Merges by name: known types are updated, unknown ones added, and types the page does not
    // name stay in the array. A name without data is skipped.
    for (unsigned i = 0; i < names.Size(); ++i)
    {
        const std::wstring strKey = names.GetStringAt(i);
        if (!data.HasKey(strKey))
            continue;
        const JsonObject type = data.GetNamedValue(strKey).GetObject();
        const CString strName = KvFromWide(strKey);
        // Updating a known type in place keeps pointers to it valid, such as the document's
        // current wall type. It also means that renaming a type on the page arrives here as a new
        // type.
        CRWallType* pType = aTypes.pFind(strName);
        const bool bNew = pType == nullptr;
        if (bNew)
        {
            pType = new CRWallType;
            pType->m_strName = strName;
        }
        const bool bCavity = bNamedBool(type, pszCavity, false);
        pType->vSetSupport(bNamedBool(type, pszSupport, false));
        pType->vSetTexture(KvFromWide(type.GetNamedValue(pszTexture, JsonValue::CreateStringValue(std::wstring()))
                                           .GetString()));
        // A missing scale leaves the type's own factor alone, unlike the texture, support and
        // colour entries, which fall back to defaults when absent.
        if (type.HasKey(pszTextureScale))
            pType->vSetTextureFactor((int)type.GetNamedNumber(pszTextureScale));
        pType->m_PrintColor.vSetUse(bNamedBool(type, pszUseColour, false));
        // The number goes through a 64-bit integer first, because a colour above 2147483647 would
        // not fit an int.
        pType->m_PrintColor.vSet((COLORREF)(uint32_t)(int64_t)dNamedNumber(type, pszColour, 0.0));
        const int nKind = (int)dNamedNumber(type, pszKind, 0.0);
        const JsonArray distances = type.GetNamedArray(pszDistances, JsonArray());
        CArray<double, double> arLayers;
        double dWidth = 0.0;
        for (unsigned k = 0; k < distances.Size(); ++k)
        {
            // With a cavity, distances 100, 50 and 120 are all kept and the width is their sum,
            // 270. Without one only the first two are kept, and whatever follows them is ignored.
            if (!bCavity && k >= nPlainLayerValues)
                break;
            arLayers.Add(distances.GetNumberAt(k));
            dWidth += distances.GetNumberAt(k);
        }
        // For a plain wall the sum would count the gap as well, so it is discarded in favour of
        // the width the page gives.
        if (!bCavity)
            dWidth = dNamedNumber(type, pszWidth, 0.0);
        pType->vSetGeometry(dWidth, arLayers, nKind);
        // A new type joins the array only once it is filled in; from then on the array holds the
        // pointer.
        if (bNew)
            aTypes.Add(pType);
    }
}

void vApplyRoofSettings(const JsonObject& settings)
{
    using namespace kvroofsettings;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr || pDoc->pGetWallTypeAr() == nullptr)
        return;
    // Without the page's entry an empty object stands in. Its names array is then empty and the
    // defaults below are all -1, so the project stays unchanged.
    const JsonObject page = settings.HasKey(pszRoofSettingsWallPage)
                                ? settings.GetNamedValue(pszRoofSettingsWallPage).GetObject()
                                : JsonObject();
    const JsonArray names = page.GetNamedArray(pszNames, JsonArray());
    const JsonObject data = page.HasKey(pszData) ? page.GetNamedValue(pszData).GetObject() : JsonObject();
    CRWallTypeAr& aTypes = *pDoc->pGetWallTypeAr();
    // The types have to come before the selection, whose index may point at a type added just now.
    vWallTypesFromJson(names, data, aTypes);

    CRCommon& common = *pDoc->pGetCommon();
    // Here -1 means that the page sent nothing. An index outside the array also leaves the current
    // type as it is.
    const int nSelected = (int)dNamedNumber(page, pszSelected, -1.0);
    if (nSelected >= 0 && nSelected < aTypes.GetSize())
        pDoc->vSetCurrentWallType(aTypes.GetAt(nSelected));
    const int nReference = (int)dNamedNumber(page, pszReferenceLine, -1.0);
    if (nReference >= 0)
        common.vSetInt(nIntReferenceLine, (short)nReference);
    const int nDirection = (int)dNamedNumber(page, pszDirection, -1.0);
    if (nDirection >= 0)
        common.vSetInt(nIntDirection, (short)(nDirection + 1));
    // These are tested by key instead of by a -1 default, because a negative level or offset can
    // be a real entry.
    const struct
    {
        const wchar_t* pszKey;
        int nIndex;
    } aReals[] = {{pszUpperEdge, nRealUpperEdge}, {pszLowerEdge, nRealLowerEdge}, {pszZDiff, nRealZDiff},
                  {pszOffset, nRealOffset}};
    for (const auto& real : aReals)
        if (page.HasKey(real.pszKey))
            common.vSetReal(real.nIndex, page.GetNamedNumber(real.pszKey));
}

namespace kvroofsettings
{
// The page exchanges a names array as JSON text; the platform's JSON only
// parses and writes objects, so the array travels inside one.
const wchar_t* const pszWrapped = L"a";

std::wstring strArrayText(const JsonArray& names)
{
    JsonObject wrapper;
    wrapper.SetNamedValue(pszWrapped, JsonValue::CreateArrayValue(names));
    const std::wstring str = wrapper.Stringify();
    // Cuts off the five characters of the head and the closing brace: {"a":["x","y"]} becomes
    // ["x","y"]. This relies on Stringify writing no spaces, so the head must match pszWrapped and
    // that form exactly.
    const size_t nHead = std::wstring(L"{\"a\":").size();
    return str.substr(nHead, str.size() - nHead - 1);
}

JsonArray arrayFromText(const std::wstring& strText)
{
    JsonObject wrapper;
    // The reverse of strArrayText; text that does not parse gives an empty array.
    if (!JsonObject::TryParse(L"{\"a\":" + strText + L"}", wrapper))
        return JsonArray();
    return wrapper.GetNamedArray(pszWrapped, JsonArray());
}

// For the temporary arrays of the archive functions, which own their types. Used on the document's
// array, it would leave the current wall type pointing at deleted memory.
void vDeleteTypes(CRWallTypeAr& aTypes)
{
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        delete aTypes.GetAt(i);
    aTypes.RemoveAll();
}

QelBrelXamlControls::IKapRoofSettingsWallPage* pWallPageOf(const IKvXamlElement::WeakRef& page,
                                                            IKvXamlElement*& pHeld)
{
    // Resolve hands over a reference that the caller must release. It is returned apart from the
    // cast result because it needs releasing even when the element is not a wall page.
    pHeld = page.Resolve();
    return dynamic_cast<QelBrelXamlControls::IKapRoofSettingsWallPage*>(pHeld);
}

void vReadArchiveIntoPage(const IKvXamlElement::WeakRef& page)
{
    CRArchiveDlg dlg;
    // The page is resolved only after the dialog has closed, since it may go away while the dialog
    // is open. If it has, the types read are simply dropped.
    if (dlg.DoModal() != IDOK)
        return;
    CRWallTypeAr aTypes;
    vReadWallArchive(dlg.m_strArchive, aTypes);
    JsonArray names;
    JsonObject data;
    vWallTypesToJson(aTypes, names, data);
    // The JSON holds its own values by now, so the types can go before the page is looked up, and
    // no path leaks them.
    vDeleteTypes(aTypes);
    IKvXamlElement* pHeld = nullptr;
    if (auto* pPage = pWallPageOf(page, pHeld))
        pPage->SetWallTypes(strArrayText(names), data.Stringify());
    if (pHeld != nullptr)
        pHeld->Release();
}

void vSavePageToArchive(const IKvXamlElement::WeakRef& page)
{
    CRSaveDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    IKvXamlElement* pHeld = nullptr;
    auto* pPage = pWallPageOf(page, pHeld);
    if (pPage != nullptr)
    {
        JsonObject data;
        if (!JsonObject::TryParse(pPage->GetWallTypeData(), data))
            data = JsonObject();
        // Starting from an empty array makes every type a new one owned here; the document's types
        // are not altered. They must live until the archive is written and are deleted right
        // after.
        CRWallTypeAr aTypes;
        vWallTypesFromJson(arrayFromText(pPage->GetWallTypeNames()), data, aTypes);
        dlg.vWriteWallArchive(&aTypes);
        vDeleteTypes(aTypes);
    }
    // Outside the test on pPage, so that an element of another kind is released as well.
    if (pHeld != nullptr)
        pHeld->Release();
}

// The control's navigation view: the first child of the first child of its
// content.
IKvXamlElement* pNavigationOf(IKvXamlElement* pControl)
{
    IKvXamlElement* pContent = pControl != nullptr ? pControl->GetContent() : nullptr;
    if (pContent == nullptr || pContent->GetChildren().empty())
        return nullptr;
    IKvXamlElement* pPanel = pContent->GetChildren().front();
    return pPanel->GetChildren().empty() ? nullptr : pPanel->GetChildren().front();
}

// The page the navigation view's frame shows now.
IKvXamlElement* pShownPage(IKvXamlElement* pNavigation)
{
    IKvXamlElement* pFrame = pNavigation->GetContent();
    return pFrame != nullptr ? pFrame->GetContent() : nullptr;
}
} // namespace kvroofsettings

void vConnectWallPageArchive(IKvXamlElement* pRoofSettings)
{
    using namespace kvroofsettings;
    IKvXamlElement* pNavigation = pNavigationOf(pRoofSettings);
    if (pNavigation == nullptr)
        return;
    // A page shown again keeps the buttons it was given the first time.
    auto pConnected = std::make_shared<IKvXamlElement::WeakRef>();
    // The handler belongs to the navigation view, so it captures only a weak reference; a strong
    // one would keep the view alive through its own handler.
    const IKvXamlElement::WeakRef navigation = pNavigation->GetWeakRef();
    pNavigation->AddHandler(L"SelectionChanged", [pConnected, navigation](IKvXamlElement*, KvXamlEventArgs&) {
        IKvXamlElement* pNav = navigation.Resolve();
        if (pNav == nullptr)
            return;
        IKvXamlElement* pPageElement = pShownPage(pNav);
        // Released at once, so that the returns further down need no cleanup. The page element
        // itself comes from GetContent and is not released here.
        pNav->Release();
        auto* pPage = dynamic_cast<QelBrelXamlControls::IKapRoofSettingsWallPage*>(pPageElement);
        if (pPage == nullptr)
            return;
        // pConnected is shared state that outlives each call and remembers the page last given
        // handlers. Without this test, returning to the page would add a second click handler and
        // one click would open the dialog twice. A different page object is connected afresh.
        if (IKvXamlElement* pBefore = pConnected->Resolve())
        {
            const bool bSame = pBefore == pPageElement;
            pBefore->Release();
            if (bSame)
                return;
        }
        *pConnected = pPageElement->GetWeakRef();
        // The click handlers hold the page weakly for the same reason: the buttons belong to the
        // page, and a strong reference would keep it from being freed.
        const IKvXamlElement::WeakRef page = pPageElement->GetWeakRef();
        if (IKvXamlElement* pRead = pPage->ArchiveReadButton())
            pRead->AddClickHandler([page](IKvXamlElement*) { vReadArchiveIntoPage(page); });
        if (IKvXamlElement* pSave = pPage->ArchiveSaveButton())
            pSave->AddClickHandler([page](IKvXamlElement*) { vSavePageToArchive(page); });
    });
}
