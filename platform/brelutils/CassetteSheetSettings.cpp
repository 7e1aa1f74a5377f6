#include "platform/brelutils/CassetteSheetSettings.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

#include <cstdlib>
#include <vector>

void vSerializeFlagByte(CArchive& ar, bool& b)
{
    if (ar.IsStoring())
        ar << (BYTE)(b ? 1 : 0);
    else
    {
        BYTE by = 0;
        ar >> by;
        b = by != 0;
    }
}

void vSerializeGuidBytes(CArchive& ar, GUID& guid)
{
    if (ar.IsStoring())
        ar.Write(&guid, sizeof(GUID));
    else if (ar.Read(&guid, sizeof(GUID)) != sizeof(GUID))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

namespace kvsheetsettings
{
void vSerializeBool(CArchive& ar, bool& b) { vSerializeFlagByte(ar, b); }

void vSerializeShort(CArchive& ar, short& n)
{
    if (ar.IsStoring())
        ar << n;
    else
        ar >> n;
}

// The comma-separated numbers of a text; false when one is no number.
bool bSplitNumbers(const CString& strText, std::vector<int>& aValues)
{
    aValues.clear();
    const CString strAll = strText + ",";
    CString strItem;
    for (int i = 0; i < strAll.GetLength(); ++i)
    {
        const char ch = strAll[i];
        if (ch != ',')
        {
            strItem += ch;
            continue;
        }
        strItem.Trim();
        if (strItem.IsEmpty())
            return false;
        char* pEnd = nullptr;
        const long n = std::strtol(strItem, &pEnd, 10);
        if (pEnd == nullptr || *pEnd != '\0')
            return false;
        aValues.push_back(int(n));
        strItem.Empty();
    }
    return true;
}

CString strJoin(const std::vector<int>& aValues)
{
    CString strText;
    for (size_t i = 0; i < aValues.size(); ++i)
    {
        if (i > 0)
            strText += ",";
        CString strValue;
        strValue.Format("%d", aValues[i]);
        strText += strValue;
    }
    return strText;
}
} // namespace kvsheetsettings

using namespace kvsheetsettings;

void vSerializeBitFlags(CArchive& ar, CRBitFlags& flags)
{
    if (ar.IsStoring())
    {
        ar << int(flags.GetSetBits().size());
        for (const int nBit : flags.GetSetBits())
            ar << nBit;
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    flags.vClearAll();
    for (int i = 0; i < nCount; ++i)
    {
        int nBit = 0;
        ar >> nBit;
        flags.SetFlag(nBit, true);
    }
}

CViewSettingsBase* CViewSettingsBase::pNewForType(int nType)
{
    switch (nType)
    {
    case ePanelCassette: return new CCassetteViewSettings;
    case ePanelDecking: return new CDeckingViewSettings;
    case ePanel3D: return new C3DViewSettings;
    case ePanelProfile: return new CProfileViewSettings;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------

void CCassetteViewSettings::Serialize(CArchive& ar, int /*nFormat*/, int nPart)
{
    if (nPart == 0 || nPart == 1)
    {
        vSerializeBool(ar, m_bTrussMarks);
        vSerializeBool(ar, m_bViewportFlag);
    }
    if (nPart == 0 || nPart == 2)
    {
        vSerializeShort(ar, m_nNumber1);
        vSerializeShort(ar, m_nNumber2);
    }
    if (nPart == 0 || nPart == 3)
        for (bool* p : {&m_bCentreLineDims, &m_bDiagonalDims, &m_bCassetteSizeDims, &m_bCentreLineGrouping,
                        &m_bCentreLineProgressive, &m_bShowFlag5, &m_bSwitch7})
            vSerializeBool(ar, *p);
}

CString CCassetteViewSettings::Stringify() const
{
    return strJoin({m_bTrussMarks, m_bViewportFlag, m_nNumber1, m_nNumber2, m_bCentreLineDims, m_bDiagonalDims,
                    m_bCassetteSizeDims, m_bCentreLineGrouping, m_bCentreLineProgressive, m_bShowFlag5,
                    m_bSwitch7});
}

bool CCassetteViewSettings::SetFromString(const CString& strText)
{
    std::vector<int> a;
    if (!bSplitNumbers(strText, a) || a.size() != 11)
        return false;
    m_bTrussMarks = a[0] != 0;
    m_bViewportFlag = a[1] != 0;
    m_nNumber1 = short(a[2]);
    m_nNumber2 = short(a[3]);
    bool* ap[] = {&m_bCentreLineDims, &m_bDiagonalDims, &m_bCassetteSizeDims, &m_bCentreLineGrouping,
                  &m_bCentreLineProgressive, &m_bShowFlag5, &m_bSwitch7};
    for (int i = 0; i < 7; ++i)
        *ap[i] = a[4 + i] != 0;
    return true;
}

void CProfileViewSettings::Serialize(CArchive& ar, int /*nFormat*/, int /*nPart*/)
{
    for (bool* p : {&m_bVerticalOverall, &m_bHorizontalOverall, &m_bMetalWebJoists, &m_bRimBoards, &m_bSwitch5})
        vSerializeBool(ar, *p);
}

CString CProfileViewSettings::Stringify() const
{
    return strJoin({m_bVerticalOverall, m_bHorizontalOverall, m_bMetalWebJoists, m_bRimBoards, m_bSwitch5});
}

bool CProfileViewSettings::SetFromString(const CString& strText)
{
    std::vector<int> a;
    if (!bSplitNumbers(strText, a) || a.size() != 5)
        return false;
    bool* ap[] = {&m_bVerticalOverall, &m_bHorizontalOverall, &m_bMetalWebJoists, &m_bRimBoards, &m_bSwitch5};
    for (int i = 0; i < 5; ++i)
        *ap[i] = a[i] != 0;
    return true;
}

void CDeckingViewSettings::Serialize(CArchive& ar, int /*nFormat*/, int /*nPart*/)
{
    for (bool* p : {&m_bDeckingSizeDims, &m_bCassetteSizeDims, &m_bDiagonalDims, &m_bListCaption})
        vSerializeBool(ar, *p);
    vSerializeShort(ar, m_nListKind);
    for (bool* p : {&m_bTemplateCaption, &m_bShowFlag5, &m_bSwitch7})
        vSerializeBool(ar, *p);
}

CString CDeckingViewSettings::Stringify() const
{
    return strJoin({m_bDeckingSizeDims, m_bCassetteSizeDims, m_bDiagonalDims, m_bListCaption, m_nListKind,
                    m_bTemplateCaption, m_bShowFlag5, m_bSwitch7});
}

bool CDeckingViewSettings::SetFromString(const CString& strText)
{
    std::vector<int> a;
    if (!bSplitNumbers(strText, a) || a.size() != 8 || a[4] < 0 || a[4] > 3)
        return false;
    m_bDeckingSizeDims = a[0] != 0;
    m_bCassetteSizeDims = a[1] != 0;
    m_bDiagonalDims = a[2] != 0;
    m_bListCaption = a[3] != 0;
    m_nListKind = short(a[4]);
    m_bTemplateCaption = a[5] != 0;
    m_bShowFlag5 = a[6] != 0;
    m_bSwitch7 = a[7] != 0;
    return true;
}

// ---------------------------------------------------------------------------

CPaperSpacePanel::CPaperSpacePanel(int nType, const GUID& guid)
    : m_nType(nType), m_guid(guid), m_pSettings(CViewSettingsBase::pNewForType(nType))
{
}

CPaperSpacePanel::CPaperSpacePanel(const CPaperSpacePanel& other)
    : m_nType(other.m_nType), m_guid(other.m_guid),
      m_pSettings(other.m_pSettings != nullptr ? other.m_pSettings->pClone() : nullptr)
{
}

CPaperSpacePanel& CPaperSpacePanel::operator=(const CPaperSpacePanel& other)
{
    if (this != &other)
    {
        m_nType = other.m_nType;
        m_guid = other.m_guid;
        m_pSettings.reset(other.m_pSettings != nullptr ? other.m_pSettings->pClone() : nullptr);
    }
    return *this;
}

void CPaperSpacePanel::Serialize(CArchive& ar, int nFormat)
{
    if (ar.IsStoring())
        ar << m_nType;
    else
    {
        ar >> m_nType;
        if (m_nType < 0 || m_nType >= ePanelTypeCount)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_pSettings.reset(CViewSettingsBase::pNewForType(m_nType));
    }
    vSerializeGuidBytes(ar, m_guid);
    if (m_pSettings != nullptr)
        m_pSettings->Serialize(ar, nFormat, 0);
}

// ---------------------------------------------------------------------------

CPaperSpacePanel* CCassettePaperSpaceSettingsData::pFindPanel(const GUID& guidPanel)
{
    for (CPaperSpacePanel& panel : m_aPanels)
        if (IsEqualGUID(panel.m_guid, guidPanel))
            return &panel;
    return nullptr;
}

const CPaperSpacePanel* CCassettePaperSpaceSettingsData::pFindPanel(const GUID& guidPanel) const
{
    return const_cast<CCassettePaperSpaceSettingsData*>(this)->pFindPanel(guidPanel);
}

bool CCassettePaperSpaceSettingsData::bGetTrussMarks(const GUID& guidPanel) const
{
    return bGetCassetteViewFlag(*this, m_CassetteView, guidPanel, &CCassetteViewSettings::m_bTrussMarks, false);
}

void CCassettePaperSpaceSettingsData::vSetTrussMarks(bool bValue, const GUID& guidPanel)
{
    vSetCassetteViewFlag(*this, m_CassetteView, guidPanel, &CCassetteViewSettings::m_bTrussMarks, bValue);
}

bool CCassettePaperSpaceSettingsData::bGetViewportFlag(const GUID& guidPanel) const
{
    return bGetCassetteViewFlag(*this, m_CassetteView, guidPanel, &CCassetteViewSettings::m_bViewportFlag, false);
}

void CCassettePaperSpaceSettingsData::vSetViewportFlag(bool bValue, const GUID& guidPanel)
{
    vSetCassetteViewFlag(*this, m_CassetteView, guidPanel, &CCassetteViewSettings::m_bViewportFlag, bValue);
}

namespace kvsheetsettings
{
template <class TSettings>
const TSettings* pFindSettings(const CCassettePaperSpaceSettingsData& settings, const TSettings& defaults,
                               const GUID& guidPanel)
{
    if (bIsNullGUID(guidPanel))
        return &defaults;
    const CPaperSpacePanel* pPanel = settings.pFindPanel(guidPanel);
    return pPanel != nullptr ? dynamic_cast<const TSettings*>(pPanel->m_pSettings.get()) : nullptr;
}
} // namespace kvsheetsettings

bool bGetCassetteViewFlag(const CCassettePaperSpaceSettingsData& settings, const CCassetteViewSettings& defaults,
                          const GUID& guidPanel, bool CCassetteViewSettings::*pSwitch, bool bFallback)
{
    const CCassetteViewSettings* p = pFindSettings(settings, defaults, guidPanel);
    return p != nullptr ? p->*pSwitch : bFallback;
}

bool bGetDeckingViewFlag(const CCassettePaperSpaceSettingsData& settings, const CDeckingViewSettings& defaults,
                         const GUID& guidPanel, bool CDeckingViewSettings::*pSwitch, bool bFallback)
{
    const CDeckingViewSettings* p = pFindSettings(settings, defaults, guidPanel);
    return p != nullptr ? p->*pSwitch : bFallback;
}

void vSetCassetteViewFlag(CCassettePaperSpaceSettingsData& settings, CCassetteViewSettings& defaults,
                          const GUID& guidPanel, bool CCassetteViewSettings::*pSwitch, bool bValue)
{
    if (auto* p = const_cast<CCassetteViewSettings*>(pFindSettings(settings, defaults, guidPanel)))
        p->*pSwitch = bValue;
}

// ---------------------------------------------------------------------------

namespace VantorLink
{
namespace
{
std::map<CString, std::vector<CCassettePaperSpaceSettingsData>>& mapArrangements()
{
    static std::map<CString, std::vector<CCassettePaperSpaceSettingsData>> map;
    return map;
}
} // namespace

bool GetArrangementSettings(const CString& strName, CCassettePaperSpaceSettingsData& settings, int nSheet)
{
    const auto it = mapArrangements().find(strName);
    if (it == mapArrangements().end() || nSheet < 1 || nSheet > int(it->second.size()))
        return false;
    settings = it->second[size_t(nSheet - 1)];
    return true;
}

void vRegisterArrangement(const CString& strName, const std::vector<CCassettePaperSpaceSettingsData>& aSheets)
{
    mapArrangements()[strName] = aSheets;
}

void vClearArrangements() { mapArrangements().clear(); }
} // namespace VantorLink
