// The utility library's arrangement settings of a cassette drawing sheet:
// which panels a sheet shows, where they lie, the view settings of each
// panel and the name of the production arrangement they came from.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/brelutils/BitFlags.h"
#include "platform/win32/WinGuid.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CArchive;

// Panel types of a sheet; the values are stored.
enum eCassettePaperSpacePanelType
{
    ePanelCassette = 0,
    ePanelDecking = 1,
    ePanelText = 2,
    ePanel3D = 3,
    ePanelProfile = 4,
    ePanelTypeCount = 5
};

// What one panel of a sheet shows. The stored form of every kind is written
// in parts, so that older readers of the sheet record keep their order.
class CViewSettingsBase
{
public:
    virtual ~CViewSettingsBase() = default;
    virtual int nGetPanelType() const = 0;
    // Part 0 is the whole record.
    virtual void Serialize(CArchive& ar, int nFormat, int nPart) = 0;
    // Numbers separated by commas in field order; SetFromString takes the
    // same text and leaves the record as it was when the text does not fit.
    virtual CString Stringify() const = 0;
    virtual bool SetFromString(const CString& strText) = 0;
    virtual CViewSettingsBase* pClone() const = 0;
    // A new record of the class that goes with a panel type; null for the
    // text panel, which has no settings.
    static CViewSettingsBase* pNewForType(int nType);
};

class CCassetteViewSettings : public CViewSettingsBase
{
public:
    int nGetPanelType() const override { return ePanelCassette; }
    void Serialize(CArchive& ar, int nFormat, int nPart) override;
    CString Stringify() const override;
    bool SetFromString(const CString& strText) override;
    CViewSettingsBase* pClone() const override { return new CCassetteViewSettings(*this); }

    bool m_bTrussMarks = false;
    // Given to the cassette viewport as its special flag when it is made.
    bool m_bViewportFlag = true;
    short m_nNumber1 = 0;
    short m_nNumber2 = 0;
    bool m_bCentreLineDims = false;
    bool m_bDiagonalDims = false;
    bool m_bCassetteSizeDims = false;
    // The second centre-line chain groups equal distances ...
    bool m_bCentreLineGrouping = false;
    // ... or is measured progressively.
    bool m_bCentreLineProgressive = false;
    // Show flag 5 of the panel.
    bool m_bShowFlag5 = false;
    bool m_bSwitch7 = false;
};

class CProfileViewSettings : public CViewSettingsBase
{
public:
    int nGetPanelType() const override { return ePanelProfile; }
    void Serialize(CArchive& ar, int nFormat, int nPart) override;
    CString Stringify() const override;
    bool SetFromString(const CString& strText) override;
    CViewSettingsBase* pClone() const override { return new CProfileViewSettings(*this); }

    bool m_bVerticalOverall = false;
    bool m_bHorizontalOverall = false;
    bool m_bMetalWebJoists = true;
    bool m_bRimBoards = true;
    bool m_bSwitch5 = false;
};

class CDeckingViewSettings : public CViewSettingsBase
{
public:
    int nGetPanelType() const override { return ePanelDecking; }
    void Serialize(CArchive& ar, int nFormat, int nPart) override;
    CString Stringify() const override;
    bool SetFromString(const CString& strText) override;
    CViewSettingsBase* pClone() const override { return new CDeckingViewSettings(*this); }

    bool m_bDeckingSizeDims = false;
    bool m_bCassetteSizeDims = false;
    bool m_bDiagonalDims = false;
    bool m_bListCaption = false;
    // 0 to 3.
    short m_nListKind = 0;
    bool m_bTemplateCaption = false;
    bool m_bShowFlag5 = false;
    bool m_bSwitch7 = false;
};

class C3DViewSettings : public CViewSettingsBase
{
public:
    int nGetPanelType() const override { return ePanel3D; }
    void Serialize(CArchive&, int, int) override {}
    CString Stringify() const override { return CString(); }
    bool SetFromString(const CString&) override { return true; }
    CViewSettingsBase* pClone() const override { return new C3DViewSettings(*this); }
};

// An extra panel of a sheet: its type, its own GUID and its own settings.
class CPaperSpacePanel
{
public:
    CPaperSpacePanel() = default;
    CPaperSpacePanel(int nType, const GUID& guid);
    CPaperSpacePanel(const CPaperSpacePanel& other);
    CPaperSpacePanel& operator=(const CPaperSpacePanel& other);
    CPaperSpacePanel(CPaperSpacePanel&&) = default;
    CPaperSpacePanel& operator=(CPaperSpacePanel&&) = default;

    // Type, GUID, then the settings of the class of the type.
    void Serialize(CArchive& ar, int nFormat);

    int m_nType = ePanelCassette;
    GUID m_guid{};
    std::unique_ptr<CViewSettingsBase> m_pSettings;
};

// Left, right, top, bottom.
using CPanelRect = std::array<double, 4>;

class CCassettePaperSpaceSettingsData
{
public:
    CCassettePaperSpaceSettingsData() = default;
    virtual ~CCassettePaperSpaceSettingsData() = default;
    CCassettePaperSpaceSettingsData(const CCassettePaperSpaceSettingsData&) = default;
    CCassettePaperSpaceSettingsData& operator=(const CCassettePaperSpaceSettingsData&) = default;

    // The first and second switches of a cassette panel, looked up by the
    // panel's GUID (the null GUID is the default panel).
    virtual bool bGetTrussMarks(const GUID& guidPanel) const;
    virtual void vSetTrussMarks(bool bValue, const GUID& guidPanel);
    virtual bool bGetViewportFlag(const GUID& guidPanel) const;
    virtual void vSetViewportFlag(bool bValue, const GUID& guidPanel);

    // The extra panel with that GUID, the first of equal ones; null for none.
    CPaperSpacePanel* pFindPanel(const GUID& guidPanel);
    const CPaperSpacePanel* pFindPanel(const GUID& guidPanel) const;

    // The name and number under which the settings were chosen.
    CString m_strSettingsName;
    int m_nSettingsNumber = 0;
    CString m_strDrawingFile;
    int m_nPaperSize = 0;
    bool m_bLandscape = true;
    CRBitFlags m_PanelTypes;
    std::vector<CPaperSpacePanel> m_aPanels;
    std::map<int, CPanelRect> m_mapPanelRects;
    CString m_strArrangementName;
    CCassetteViewSettings m_CassetteView;
    CProfileViewSettings m_ProfileView;
    CDeckingViewSettings m_DeckingView;
    C3DViewSettings m_3DView;
};

// One switch of a panel's view settings by panel GUID: the null GUID gives
// the default record; otherwise the first extra panel with the GUID answers
// when its settings are of the wanted kind; the fallback in every other case.
bool bGetCassetteViewFlag(const CCassettePaperSpaceSettingsData& settings, const CCassetteViewSettings& defaults,
                          const GUID& guidPanel, bool CCassetteViewSettings::*pSwitch, bool bFallback);
bool bGetDeckingViewFlag(const CCassettePaperSpaceSettingsData& settings, const CDeckingViewSettings& defaults,
                         const GUID& guidPanel, bool CDeckingViewSettings::*pSwitch, bool bFallback);
// Nothing when the panel is missing or of another kind.
void vSetCassetteViewFlag(CCassettePaperSpaceSettingsData& settings, CCassetteViewSettings& defaults,
                          const GUID& guidPanel, bool CCassetteViewSettings::*pSwitch, bool bValue);

// The production system's catalogue of sheet arrangements: sheet number
// nSheet (from 1) of the named arrangement. False when the catalogue holds
// no such sheet; the record is then left as it was.
namespace VantorLink
{
bool GetArrangementSettings(const CString& strName, CCassettePaperSpaceSettingsData& settings, int nSheet);
// Sheets made known to the catalogue by this process, in sheet order.
void vRegisterArrangement(const CString& strName, const std::vector<CCassettePaperSpaceSettingsData>& aSheets);
void vClearArrangements();
} // namespace VantorLink

// A flag as one byte (0 or 1), and a GUID as its 16 raw bytes.
void vSerializeFlagByte(CArchive& ar, bool& b);
void vSerializeGuidBytes(CArchive& ar, GUID& guid);

// The flags' stored form: a 32-bit count, then each set bit number (32-bit)
// in ascending order.
void vSerializeBitFlags(CArchive& ar, CRBitFlags& flags);
