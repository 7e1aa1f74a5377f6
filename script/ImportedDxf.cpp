// The imported DXF drawing's side of the outside converter: its settings
// and batch files, its start, and the placements that keep each converted
// file's group where the user left it.
#include "script/ImportedObject.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinSync.h"
#include "printing/PathHelpers.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "script/RScriptState.h"
#include "script/RTrussMacroParser.h"

#include <cstring>

namespace kvimporteddxf
{
constexpr UINT nIdsLanguageCode = 62238;
// A converter that never ends must not hold the program for ever.
constexpr DWORD dwConverterTimeout = 5 * 60 * 1000;

// The flag is looked up by its key, not by a fixed index; if no flag has that key, live update
// counts as off.
bool bLiveUpdate()
{
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    for (int i = 0; i < CRAppFlags::nFlags; ++i)
        if (const CRAppFlags::SDef* pDef = CRAppFlags::pGetDef(i);
            pDef != nullptr && std::strcmp(pDef->pszKey, "LiveDXFUpdate") == 0)
            return pFlags->bGet(i);
    return false;
}

// The settings file has precedence, and the other INI file is asked only when it has no entry.
// Variables are replaced last, so they work in an entry from either file.
CString strProgramFolder()
{
    CString strFolder = strGetProfileString("Directories", "Exe", "", CKapApp::strGetSettingsIni());
    if (strFolder.IsEmpty())
        strFolder = strGetProfileString("Directories", "Exe", "", CKapApp::strGetIniPath(TRUE));
    return ReplaceEnvironmentVariables(strFolder);
}

// Any number but 0 counts as set and becomes 1, so a 5 in the file is written back as 1.
BYTE bReadFlag(const char* pszKey, const CString& strFile)
{
    return iGetProfileInt("Truss", pszKey, 0, strFile) != 0 ? 1 : 0;
}

void vWriteInt(const char* pszSection, const char* pszKey, int nValue, const CString& strFile)
{
    bWriteProfileInt(pszSection, pszKey, nValue, strFile);
}

// Six decimals are kept: a third is stored as 0.333333.
void vWriteDouble(const char* pszKey, double dValue, const CString& strFile)
{
    CString strValue;
    strValue.Format("%.6f", dValue);
    bWriteProfileString("Truss", pszKey, strValue, strFile);
}

// A string that is there but empty is replaced by the default too, so the command line never gets
// an empty language.
CString strLoadText(UINT nId, const char* pszDefault)
{
    CString str;
    if (!str.LoadString(nId) || str.IsEmpty())
        str = pszDefault;
    return str;
}
} // namespace kvimporteddxf

CString CImportedObject::strGetSettingsFile()
{
    return strCombinePath(kvimporteddxf::strProgramFolder(), "dfx_conv.ini");
}

CString CImportedObject::strGetBatchFile() { return strCombinePath(kvimporteddxf::strProgramFolder(), "kap_conv.ini"); }

// With a path, the object stands for that one file, and the result file lies beside it with the
// ending .kqi. Without one, the files and the result's name come from the batch file. The settings
// are read first because the grouping decides which placements are made.
CImportedObject::CImportedObject(CObArray* pTarget, const CString& strDxfPath) : m_pTarget(pTarget)
{
    vReadSettings();
    if (!strDxfPath.IsEmpty())
    {
        m_arFiles.Add(strDxfPath);
        CString strFolder, strTitle, strExtension;
        vSplitPath(strDxfPath, strFolder, strTitle, strExtension);
        m_strResultFile = strFolder + strTitle + ".kqi";
    }
    else
    {
        const CString strBatch = strGetBatchFile();
        const int nFiles = iGetProfileInt("Batch", "Files", 0, strBatch);
        // A missing key still adds an empty entry, so that the index in the list stays the number
        // in the key.
        for (int i = 0; i < nFiles; ++i)
        {
            CString strKey;
            strKey.Format("File%i", i);
            m_arFiles.Add(strGetProfileString("Batch", strKey, "", strBatch));
        }
        m_strResultFile = strGetProfileString("General", "MacroFile", "", strBatch);
    }
    CRImportPlacement placement;
    // The condition covers both parts before the "?": a given path or live update makes the
    // placement unfrozen, and only a batch without live update starts frozen.
    placement.bFrozen = !strDxfPath.IsEmpty() || kvimporteddxf::bLiveUpdate() ? 0 : 1;
    // Grouping 3 keeps one placement per file under its path, grouping 1 a single one under the
    // empty name. Other groupings start with none.
    if (m_nGrouping == 3)
    {
        for (INT_PTR i = 0; i < m_arFiles.GetSize(); ++i)
            if (!m_arFiles[i].IsEmpty())
                m_mapPlacements[m_arFiles[i]] = placement;
    }
    else if (m_nGrouping == 1)
    {
        m_mapPlacements[CString()] = placement;
    }
    m_bAbsoluteAnchors = 1;
}

void CImportedObject::vReadSettings()
{
    using namespace kvimporteddxf;
    const CString strFile = strGetSettingsFile();
    m_nLayerOption = iGetProfileInt("Truss", "LayerOption", 0, strFile);
    // The text's key depends on the option just read, so the option has to come first. Options
    // other than 1 read the prefix.
    m_strLayerText = strGetProfileString("Truss", m_nLayerOption == 1 ? "LayerName" : "LayerPrefix", "", strFile);
    m_bIgnoreText = bReadFlag("IgnoreText", strFile);
    m_bIgnoreHiddenLayers = bReadFlag("IgnoreHiddenLayers", strFile);
    m_bIgnoreUnknownLayers = bReadFlag("IgnoreUnknownLayers", strFile);
    m_bShowOnOutput = bReadFlag("ShowOnOutput", strFile);
    m_nImportAs = iGetProfileInt("Truss", "ImportAs", 0, strFile);
    m_bIncludeColors = bReadFlag("IncludeColors", strFile);
    // The key found in the file is remembered, so that vWriteSettings writes back to the one it
    // was read from. The same holds for the line thickness.
    m_strLineTypeKey = bProfileKeyExists("Truss", "IncludeBGLineType", strFile) ? "IncludeBGLineType" : "IncludeLineType";
    m_bIncludeLineType = bReadFlag(m_strLineTypeKey, strFile);
    m_strLineThickKey =
        bProfileKeyExists("Truss", "IncludeBGLineThick", strFile) ? "IncludeBGLineThick" : "IncludeLineThick";
    m_bIncludeLineThick = bReadFlag(m_strLineThickKey, strFile);
    m_dScale = dGetProfileDouble("Truss", "Scale", 1.0, strFile);
    // A scale of 0 would shrink the drawing to nothing, so it is taken as 1.
    if (m_dScale == 0.0)
        m_dScale = 1.0;
    m_bAutoPlacement = bReadFlag("AutoPlacement", strFile);
    m_nPlacementType = iGetProfileInt("Truss", "PlacementType", 0, strFile);
    m_nPlacementExtent = iGetProfileInt("Truss", "PlacementExtent", 0, strFile);
    m_nPlacementMaxQty = iGetProfileInt("Truss", "PlacementMaxQty", 0, strFile);
    m_dPlacementMaxSize = dGetProfileDouble("Truss", "PlacementMaxSize", 0.0, strFile);
    m_nGrouping = iGetProfileInt("Truss", "Grouping", 0, strFile);
    m_bGrowDownwards = bReadFlag("GrowDownwards", strFile);

    m_mapSelectedLayers.clear();
    char szKeys[2048] = {};
    // Without a key name the call returns all key names of the section, each ended by a zero byte,
    // with one more zero after the last.
    nGetProfileString("SelectedLayers", nullptr, "", szKeys, int(sizeof szKeys), strFile);
    // Two zeros are forced at the end, so the walk below stops even when the names fill the
    // buffer.
    szKeys[sizeof szKeys - 2] = szKeys[sizeof szKeys - 1] = '\0';
    // Each step passes one name and its zero byte: from "A" in "A\0BC\0\0" it is 2 to "BC" and
    // then 3 to the empty name that ends the loop.
    for (const char* pszKey = szKeys; *pszKey != '\0'; pszKey += std::strlen(pszKey) + 1)
        m_mapSelectedLayers[pszKey] = iGetProfileInt("SelectedLayers", pszKey, 0, strFile) != 0 ? 1 : 0;
}

// Writes what vReadSettings reads and then the batch file, of which the converter gets the path.
// It therefore has to run before bRunConverter, as vUpdate does.
void CImportedObject::vWriteSettings() const
{
    using namespace kvimporteddxf;
    const CString strFile = strGetSettingsFile();
    vWriteInt("Truss", "LayerOption", m_nLayerOption, strFile);
    // The text goes to the key that belongs to its option; with an option other than 0 or 1
    // neither key is changed.
    if (m_nLayerOption == 0)
        bWriteProfileString("Truss", "LayerPrefix", m_strLayerText, strFile);
    else if (m_nLayerOption == 1)
        bWriteProfileString("Truss", "LayerName", m_strLayerText, strFile);
    vWriteInt("Truss", "IgnoreText", m_bIgnoreText, strFile);
    vWriteInt("Truss", "IgnoreHiddenLayers", m_bIgnoreHiddenLayers, strFile);
    vWriteInt("Truss", "IgnoreUnknownLayers", m_bIgnoreUnknownLayers, strFile);
    vWriteInt("Truss", "ShowOnOutput", m_bShowOnOutput, strFile);
    vWriteInt("Truss", "ImportAs", m_nImportAs, strFile);
    vWriteInt("Truss", "IncludeColors", m_bIncludeColors, strFile);
    vWriteInt("Truss", m_strLineTypeKey, m_bIncludeLineType, strFile);
    vWriteInt("Truss", m_strLineThickKey, m_bIncludeLineThick, strFile);
    vWriteDouble("Scale", m_dScale, strFile);
    vWriteInt("Truss", "AutoPlacement", m_bAutoPlacement, strFile);
    vWriteInt("Truss", "PlacementType", m_nPlacementType, strFile);
    vWriteInt("Truss", "PlacementExtent", m_nPlacementExtent, strFile);
    vWriteInt("Truss", "PlacementMaxQty", m_nPlacementMaxQty, strFile);
    vWriteDouble("PlacementMaxSize", m_dPlacementMaxSize, strFile);
    vWriteInt("Truss", "Grouping", m_nGrouping, strFile);
    vWriteInt("Truss", "GrowDownwards", m_bGrowDownwards, strFile);
    for (const auto& [strLayer, bSelected] : m_mapSelectedLayers)
        vWriteInt("SelectedLayers", strLayer, bSelected, strFile);

    const CString strBatch = strGetBatchFile();
    // The count limits what is read back: File entries beyond it, left from a longer list, are
    // ignored by the constructor.
    vWriteInt("Batch", "Files", int(m_arFiles.GetSize()), strBatch);
    for (INT_PTR i = 0; i < m_arFiles.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("File%i", int(i));
        bWriteProfileString("Batch", strKey, m_arFiles[i], strBatch);
    }
    bWriteProfileString("General", "MacroFile", m_strResultFile, strBatch);
}

// Starts the converter and waits for it, at most five minutes. True means only that it was started
// and the wait is over; neither its exit code nor a timeout is passed on. With no files nothing is
// started.
bool CImportedObject::bRunConverter() const
{
    if (m_arFiles.GetSize() == 0)
        return false;
    // The batch file's path is one argument even when its folder has blanks.
    CString strCommand = "DEV_EZEZ.EXE \"" + strGetBatchFile() + "\" /LANG=" +
                         kvimporteddxf::strLoadText(kvimporteddxf::nIdsLanguageCode, "ENG") +
                         " /Brel /Truss /Hide /NoMacro";
    STARTUPINFO si {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION pi {};
    // The program is given only in the command line, which CreateProcess may change in place; it
    // therefore gets the string's writable buffer, and both ways out release it.
    if (!CreateProcess(nullptr, strCommand.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    {
        strCommand.ReleaseBuffer();
        AfxMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    strCommand.ReleaseBuffer();
    WaitForSingleObject(pi.hProcess, kvimporteddxf::dwConverterTimeout);
    // Both handles belong to the caller. Closing them does not end a converter that is still
    // running.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// False only when there is exactly one placement and it is frozen. With no placement, or with
// several that are all frozen, the refresh still runs, and the single groups are then held back by
// bIsFrozen.
bool CImportedObject::bNeedsRefresh() const
{
    return !(m_mapPlacements.size() == 1 && m_mapPlacements.begin()->second.bFrozen);
}

const CRImportPlacement* CImportedObject::pGetPlacement(const CString& strFile) const
{
    const auto it = m_mapPlacements.find(strFile);
    return it != m_mapPlacements.end() ? &it->second : nullptr;
}

// Adds a move by the user to the file's placement. The scalings are replayed after the shift, so
// they are moved by the same distance; otherwise they would still work around the old place, and
// the group would not land where the user left it. An unknown file is ignored.
void CImportedObject::vAddShift(const CString& strFile, double dx, double dy)
{
    const auto it = m_mapPlacements.find(strFile);
    if (it == m_mapPlacements.end())
        return;
    it->second.ptShift.x += dx;
    it->second.ptShift.y += dy;
    for (CRScaling& scaling : it->second.aScalings)
        scaling.vMoveBy(dx, dy);
}

void CImportedObject::vAddScaling(const CString& strFile, const CRScaling& scaling)
{
    const auto it = m_mapPlacements.find(strFile);
    // Appended at the end, because the scalings are replayed in the order in which they were made.
    if (it != m_mapPlacements.end())
        it->second.aScalings.push_back(scaling);
}

// A file without a placement counts as frozen: its group is neither removed nor replaced. That is
// why vClearUnfrozen makes sure of a placement before it asks.
bool CImportedObject::bIsFrozen(const CString& strFile) const
{
    const CRImportPlacement* pPlacement = pGetPlacement(strFile);
    return pPlacement == nullptr || pPlacement->bFrozen != 0;
}

void CImportedObject::vFreeze(const CString& strFile)
{
    const auto it = m_mapPlacements.find(strFile);
    if (it != m_mapPlacements.end())
        it->second.bFrozen = 1;
}

void CImportedObject::vUnfreeze(const CString& strFile)
{
    const auto it = m_mapPlacements.find(strFile);
    if (it != m_mapPlacements.end())
        it->second.bFrozen = 0;
}

namespace kvimporteddxf
{
// Goes down into nested groups, so the extent comes from the single objects at every depth and a
// group adds nothing of its own.
void vGatherExtent(CRGroupObject* pGroup, CRExtent& extent)
{
    CRGroupObject::CRMemberList* pMembers = pGroup->pGetMembers();
    for (POSITION pos = pMembers->GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pMember = pMembers->GetNext(pos);
        if (auto* pInner = dynamic_cast<CRGroupObject*>(pMember))
            vGatherExtent(pInner, extent);
        else if (pMember != nullptr)
            pMember->vUpdateExtents(extent);
    }
}
} // namespace kvimporteddxf

// The smallest x and the largest y of all members, as y grows upwards: members from 2 to 9 in x
// and 1 to 5 in y give (2, 5). A group without any extent gives the default point.
CGPoint CImportedObject::ptTopLeftOf(CRGroupObject* pGroup)
{
    CRExtent extent;
    kvimporteddxf::vGatherExtent(pGroup, extent);
    if (!extent.m_xMin.bIsSet() || !extent.m_yMax.bIsSet())
        return CGPoint();
    return CGPoint(extent.m_xMin.GetValue(), extent.m_yMax.GetValue());
}

// Takes an object that is already in place into the drawing's list and notes its corner as the
// anchor, from which later updates place the new version. Objects that are not groups are listed
// as well but get no anchor.
void CImportedObject::vAddPastedObject(CRObject* pObject)
{
    if (pObject == nullptr)
        return;
    m_aObjects.Add(pObject);
    auto* pGroup = dynamic_cast<CRGroupObject*>(pObject);
    if (pGroup == nullptr)
        return;
    const CGPoint ptCorner = ptTopLeftOf(pGroup);
    if (m_nGrouping == 3)
    {
        // Objects and files are paired by position, so the third object added belongs to the third
        // file. An object beyond the last file keeps its name and sets no anchor.
        const INT_PTR nEntry = m_aObjects.GetSize() - 1;
        if (m_arFiles.GetSize() < m_aObjects.GetSize())
            return;
        pGroup->m_strName = m_arFiles[nEntry];
        const auto it = m_mapPlacements.find(pGroup->m_strName);
        if (it != m_mapPlacements.end())
            it->second.ptAnchor = ptCorner;
    }
    else if (m_nGrouping == 1)
    {
        // With a single group for everything, the placement lies under the empty name, as the
        // constructor made it.
        const auto it = m_mapPlacements.find(CString());
        if (it != m_mapPlacements.end())
            it->second.ptAnchor = ptCorner;
    }
}

// An existing placement is left as it is, with its anchor and shifts. A new one is frozen unless
// live update is on.
void CImportedObject::vEnsurePlacement(const CString& strName)
{
    if (m_mapPlacements.find(strName) != m_mapPlacements.end())
        return;
    CRImportPlacement placement;
    placement.bFrozen = kvimporteddxf::bLiveUpdate() ? 0 : 1;
    m_mapPlacements[strName] = placement;
}

// Removes and deletes what the next conversion will replace: groups that are not frozen and all
// objects that are not groups. Frozen groups stay in the list and in the document.
void CImportedObject::vClearUnfrozen(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Runs backwards, so that a removal does not move the entries still to come.
    for (INT_PTR i = m_aObjects.GetSize() - 1; i >= 0; --i)
    {
        // Removing one object from the document may shorten this list by more than one entry, so
        // the index is checked again.
        if (i >= m_aObjects.GetSize())
            continue;
        auto* pObject = dynamic_cast<CRObject*>(m_aObjects.GetAt(i));
        if (auto* pGroup = dynamic_cast<CRGroupObject*>(pObject))
        {
            vEnsurePlacement(pGroup->m_strName);
            if (bIsFrozen(pGroup->m_strName))
                continue;
        }
        // The document's removal takes it off this list too; a stray entry
        // must not outlive its object.
        m_aObjects.RemoveAt(i);
        if (pObject != nullptr)
        {
            // The object has to leave the document before it is deleted, or the document would
            // keep a dead pointer.
            pObject->vRemove(pDoc);
            delete pObject;
        }
    }
}

// Takes over the objects of aResult: each is either deleted or handed on to the target or the
// document, and the list is emptied at the end so that nobody uses them twice.
void CImportedObject::vTakeConvertedObjects(CKapDoc* pDoc, CObArray& aResult)
{
    // The names have to be set first, as the frozen test and the search for the placement below
    // both go by them.
    if (m_nGrouping == 3)
        for (INT_PTR i = 0; i < aResult.GetSize() && i < m_arFiles.GetSize(); ++i)
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(aResult[i]))
                pGroup->m_strName = m_arFiles[i];
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
    {
        auto* pGroup = dynamic_cast<CRGroupObject*>(aResult[i]);
        // The old version of a frozen group is still in the document, so the new one would double
        // it. Results that are not groups are dropped as well.
        if (pGroup == nullptr || bIsFrozen(pGroup->m_strName))
        {
            delete aResult[i];
            continue;
        }
        // A target list given to the constructor takes the group in place of the document.
        if (m_pTarget != nullptr)
            m_pTarget->Add(pGroup);
        else if (pDoc != nullptr)
            pGroup->vAdd(pDoc);
        auto it = m_mapPlacements.find(pGroup->m_strName);
        if (it == m_mapPlacements.end())
            it = m_mapPlacements.find(CString());
        CRImportPlacement none;
        CRImportPlacement& placement = it != m_mapPlacements.end() ? it->second : none;
        const CGPoint ptCorner = ptTopLeftOf(pGroup);
        if (m_bAbsoluteAnchors)
        {
            // The anchor is where the corner belongs. With the corner at (2, 5), an anchor of (10,
            // 20) and a shift of (1, 0) the group moves by (9, 15), and its corner comes to (11,
            // 20).
            pGroup->vMove(placement.ptAnchor.x - ptCorner.x + placement.ptShift.x,
                          placement.ptAnchor.y - ptCorner.y + placement.ptShift.y);
        }
        else
        {
            // Here the anchor is still an offset, so the corner is not subtracted. Adding the
            // corner afterwards makes it absolute: an offset of (10, 20) and a corner at (2, 5)
            // give (12, 25), from which the next update reaches the same place. The move has to
            // come before that change.
            pGroup->vMove(placement.ptAnchor.x + placement.ptShift.x, placement.ptAnchor.y + placement.ptShift.y);
            placement.ptAnchor += ptCorner;
        }
        // Applied after the move, since vAddShift keeps the scalings in step with the shifted
        // position.
        for (const CRScaling& scaling : placement.aScalings)
            pGroup->vTransform(scaling);
        m_aObjects.Add(pGroup);
    }
    aResult.RemoveAll();
    // Set only after the loop, so all groups of one result are placed by the same rule.
    m_bAbsoluteAnchors = 1;
}

// Replaces the unfrozen groups by a new conversion. The order matters: the old objects go first,
// the settings are on disk before the converter starts, and its result is read only after the
// wait. Without a document the settings are still written, but nothing is converted.
void CImportedObject::vUpdate()
{
    if (!bNeedsRefresh())
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    vClearUnfrozen(pDoc);
    vWriteSettings();
    if (pDoc == nullptr)
        return;
    bRunConverter();
    CObArray aResult;
    CGCArray<CRTrussMacroParser> aMacros;
    // The import-as setting tells the converter what to make; its result is
    // read as any script is, unless the script itself says how to import.
    int nLayer = 0;
    int nImportAs = -1;
    BYTE bColourSet = 0;
    COLORREF crColour = 0;
    // The objects are gathered in aResult so that vTakeConvertedObjects can name, sort out and
    // place them.
    vParseDesignScript(m_strResultFile, pDoc, nLayer, nImportAs, bColourSet, crColour, &aResult, &aMacros);
    vTakeConvertedObjects(pDoc, aResult);
}

// Only notes the move in the drawing's placement, so that the next update repeats it; the group
// itself is not moved here. False means that the object is not a group or belongs to no imported
// drawing of the active document.
bool bRecordGroupMove(CRObject* pObject, double dx, double dy)
{
    auto* pGroup = dynamic_cast<CRGroupObject*>(pObject);
    CImportedObject* pDrawing = pGroup != nullptr ? pFindImportedObject(pGetActiveDoc(), pGroup) : nullptr;
    if (pDrawing == nullptr)
        return false;
    pDrawing->vAddShift(pGroup->m_strName, dx, dy);
    return true;
}
