// One drawing sheet of a cassette: its panels (plan, decking, text, 3D and
// profile views of the cassette), the free objects placed on it and the
// groups of its panel drawing file.
#pragma once

#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "platform/brelutils/BitFlags.h"
#include "platform/win32/WinGuid.h"
#include "views/CassettePaperSpaceSettings.h"

#include <map>
#include <vector>

class CArchive;
class CKapDoc;
class CRCassette;

// Panels are kept in the order of their GUIDs' registry texts, so the null
// GUID, the default panel, comes first.
struct CRGuidTextLess
{
    bool operator()(const GUID& a, const GUID& b) const;
};
using CPanelObjectMap = std::map<GUID, CRObject*, CRGuidTextLess>;

class CCassettePaperSpace : public CRObject
{
public:
    explicit CCassettePaperSpace(CRCassette* pOwner);
    ~CCassettePaperSpace() override;
    CCassettePaperSpace(const CCassettePaperSpace&) = delete;
    CCassettePaperSpace& operator=(const CCassettePaperSpace&) = delete;

    void Serialize(CArchive& ar) override;

    // False when the name is the current one in any letter case.
    bool bSetDrawingFile(const CString& strName);
    // False when unchanged; else the sheet is laid out again.
    bool bSetPaperSize(int nPaperSize);
    void vRebuild();
    // Every panel object goes, locked viewports too unless bKeepLocked.
    void vClearPanels(bool bKeepLocked);
    // The other sheet's free objects and groups, each copied; no panels.
    void vCopyFrom(const CCassettePaperSpace& other);
    CPanelObjectMap pGetCassetteViewPorts() const { return m_mapCassetteViewPorts; }
    // The sheet settings, the sheet's own view settings included, are made
    // those of the record; the panels are laid out again.
    void vTakeSettings(const CCassettePaperSpaceSettingsData& settings);

    CRCassette* pGetOwner() const { return m_pOwner; }
    CCassettePaperSpaceSettings& GetSettings() { return m_Settings; }
    const CCassettePaperSpaceSettings& GetSettings() const { return m_Settings; }
    bool bRebuildPending() const { return m_bRebuildPending; }
    void vSetRebuildPending(bool bPending) { m_bRebuildPending = bPending; }

    CRCassette* m_pOwner;
    CRObAr m_aSheetObjects;
    CRObAr m_aGroups;
    CRBitFlags m_LaidOut;
    std::vector<GUID> m_aLaidOutPanels;
    CCassettePaperSpaceSettings m_Settings;
    CGRect m_rcSheet;
    bool m_bRebuildPending = false;
    CPanelObjectMap m_mapCassetteViewPorts;
    CPanelObjectMap m_mapDeckingViewPorts;
    CPanelObjectMap m_mapTextPanels;
    CPanelObjectMap m_map3DViewPorts;
    CPanelObjectMap m_mapProfileViewPorts;
    CPanelObjectMap m_mapDeckingListCaptions;
    CPanelObjectMap m_mapDeckingTemplateCaptions;
    bool m_bSpare = true;

private:
    void vDeleteGroups();
    // The first sheet of another cassette with this drawing file (exact
    // comparison), none when there is no such sheet.
    const CCassettePaperSpace* pFindSheetWithDrawing(CKapDoc* pDoc, const CString& strName) const;
    void vSerializeMap(CArchive& ar, CPanelObjectMap& map, const char* pszClass, bool bIncludeDefault, bool bKeys);
};
