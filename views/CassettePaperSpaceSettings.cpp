/*
 * Stores and loads a cassette sheet's settings as one versioned record, and lets viewports that
 * are on the sheet answer for their own flags. Serialize takes the format from the archive's
 * document and hands it to vSerializeSettings, where storing and loading walk the same sequence of
 * fields. The flag getters and setters go through pFindCassetteViewPort, which reaches the sheet
 * by m_pOwner. Without an owner or a matching viewport they work on the base class's record alone.
 */
#include "views/CassettePaperSpaceSettings.h"

#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "views/CassettePaperSpace.h"
#include "views/RModelViewPort.h"

namespace kvsheetrecord
{
// Each threshold is the first format that holds its part, and it gates reading and writing alike.
// A record of format 548 has the drawing file and the paper size but no arrangement; changing a
// number shifts every later field of existing records.
constexpr int nFirstFormat = 546;
constexpr int nPaperSizeFormat = 547;
constexpr int nArrangementFormat = 549;
constexpr int nExtraPanelsFormat = 569;
} // namespace kvsheetrecord

CCassettePaperSpaceSettings::CCassettePaperSpaceSettings()
{
    // A record of format 546 has no paper size, so loading one into a new object leaves this value
    // standing.
    m_nPaperSize = 12;
    m_PanelTypes.SetFlagRange(ePanelTypeCount, true);
}

CCassettePaperSpaceSettings::CCassettePaperSpaceSettings(const CCassettePaperSpaceSettings& other)
    : CCassettePaperSpaceSettingsData(other)
{
}

// The target keeps its own m_pOwner, so settings that belong to a sheet still belong to it after
// taking over another record.
CCassettePaperSpaceSettings& CCassettePaperSpaceSettings::operator=(const CCassettePaperSpaceSettings& other)
{
    CCassettePaperSpaceSettingsData::operator=(other);
    return *this;
}

CCassettePaperSpaceSettings& CCassettePaperSpaceSettings::operator=(const CCassettePaperSpaceSettingsData& other)
{
    CCassettePaperSpaceSettingsData::operator=(other);
    return *this;
}

void CCassettePaperSpaceSettings::Serialize(CArchive& ar)
{
    // With no document of this class there is no format to go by, and the archive is left where it
    // stands.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    vSerializeSettings(ar, pDoc->m_nFormatVersion);
}

void CCassettePaperSpaceSettings::vSerializeSettings(CArchive& ar, int nFormat)
{
    using namespace kvsheetrecord;
    if (nFormat < nFirstFormat)
        return;
    const bool bStoring = ar.IsStoring();
    if (bStoring)
        ar << m_strDrawingFile;
    else
        ar >> m_strDrawingFile;
    if (nFormat >= nPaperSizeFormat)
    {
        if (bStoring)
            ar << m_nPaperSize;
        else
            ar >> m_nPaperSize;
    }
    if (nFormat >= nArrangementFormat)
    {
        if (bStoring)
            ar << m_bLandscape << m_strArrangementName;
        else
            ar >> m_bLandscape >> m_strArrangementName;
    }
    // The cassette view is stored in three passes, numbered 1 to 3, with the profile and decking
    // views between them. This order is the layout of the record and must stay the same for both
    // directions.
    m_CassetteView.Serialize(ar, nFormat, 1);
    m_ProfileView.Serialize(ar, nFormat, 0);
    m_CassetteView.Serialize(ar, nFormat, 2);
    m_DeckingView.Serialize(ar, nFormat, 0);
    m_CassetteView.Serialize(ar, nFormat, 3);
    if (nFormat >= nExtraPanelsFormat)
    {
        if (bStoring)
        {
            ar << int(m_aPanels.size());
            for (CPaperSpacePanel& panel : m_aPanels)
                panel.Serialize(ar, nFormat);
        }
        else
        {
            // Loading replaces the list; without this, panels already held would stay in front of
            // the loaded ones.
            m_aPanels.clear();
            int nCount = 0;
            ar >> nCount;
            // A negative count would skip the loop and pass for an empty list, with the rest of
            // the record read from a wrong place. Zero is valid.
            if (nCount < 0)
                AfxThrowArchiveException(CArchiveException::badIndex);
            for (int i = 0; i < nCount; ++i)
            {
                CPaperSpacePanel panel;
                panel.Serialize(ar, nFormat);
                m_aPanels.push_back(std::move(panel));
            }
        }
    }
    // The panel types date from format 549 but come after the extra panels of 569, so they close
    // the record in either case.
    if (nFormat >= nArrangementFormat)
        vSerializeBitFlags(ar, m_PanelTypes);
}

// Gives null without an owner, for a panel that has no entry on the sheet, and for an entry that
// is not a CRModelViewPort.
CRModelViewPort* CCassettePaperSpaceSettings::pFindCassetteViewPort(const GUID& guidPanel) const
{
    if (m_pOwner == nullptr)
        return nullptr;
    const CPanelObjectMap mapViewPorts = m_pOwner->pGetCassetteViewPorts();
    const auto it = mapViewPorts.find(guidPanel);
    return it != mapViewPorts.end() ? dynamic_cast<CRModelViewPort*>(it->second) : nullptr;
}

namespace kvsheetrecord
{
constexpr int nTrussMarksShowFlag = 10;
} // namespace kvsheetrecord

bool CCassettePaperSpaceSettings::bGetTrussMarks(const GUID& guidPanel) const
{
    // Both the viewport and its show mode must exist, else the stored value answers. Only the flag
    // value 1 counts as on.
    if (CRModelViewPort* pViewPort = pFindCassetteViewPort(guidPanel))
        if (const CRShowMode* pShowMode = pViewPort->pGetShowMode())
            return pShowMode->uGetFlag(kvsheetrecord::nTrussMarksShowFlag) == 1;
    return CCassettePaperSpaceSettingsData::bGetTrussMarks(guidPanel);
}

void CCassettePaperSpaceSettings::vSetTrussMarks(bool bValue, const GUID& guidPanel)
{
    if (CRModelViewPort* pViewPort = pFindCassetteViewPort(guidPanel))
        if (CRShowMode* pShowMode = pViewPort->pGetShowMode())
            pShowMode->vSetFlag(kvsheetrecord::nTrussMarksShowFlag, bValue ? 1 : 0);
    // The record is written even when a viewport took the value, so the setting is still known
    // once the panel has no viewport.
    CCassettePaperSpaceSettingsData::vSetTrussMarks(bValue, guidPanel);
}

bool CCassettePaperSpaceSettings::bGetViewportFlag(const GUID& guidPanel) const
{
    if (const CRModelViewPort* pViewPort = pFindCassetteViewPort(guidPanel))
        return pViewPort->m_bViewPortFlag != 0;
    return CCassettePaperSpaceSettingsData::bGetViewportFlag(guidPanel);
}

void CCassettePaperSpaceSettings::vSetViewportFlag(bool bValue, const GUID& guidPanel)
{
    if (CRModelViewPort* pViewPort = pFindCassetteViewPort(guidPanel))
        pViewPort->m_bViewPortFlag = bValue ? 1 : 0;
    CCassettePaperSpaceSettingsData::vSetViewportFlag(bValue, guidPanel);
}
