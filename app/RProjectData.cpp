/*
 * Sets up and releases the record of defaults and tables that a project keeps beside its drawing
 * objects, and supplies helpers for object arrays, file paths and clean-up at the end of a scope.
 * The constructor allocates most of the owned parts and the destructor frees them together with
 * the two tables filled later. The layer counts filter their arrays where needed and then share
 * one counting function. The scope classes do their work in their destructors, so it happens on
 * every way out of a block.
 */
#include "app/RProjectData.h"

#include "bracing/BracingTables.h"
#include "designlink/RZolJoint.h"
#include "loads/RMetalWork.h"

#include "bracing/RBattenData.h"
#include "bracing/RBraceSettings.h"

#include "core/RObArTypes.h"
#include "core/RObject.h"
#include "dialogs/VersionTable.h"
#include "floor/RInfillSection.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "trussdata/RFormats.h"
#include "trussedit/RPlmSettingsData.h"
#include "views/RDetail.h"

#include <clocale>

CRProjectData::CRProjectData(CKapDoc* pDoc) : m_pLoadTransferDoc(pDoc), m_quantityChanges(pDoc), m_pDoc(pDoc)
{
    m_mapLoadTransfer.m_pDoc = pDoc;
    // The table size can be set only while a map is empty, so this comes before any entry.
    m_mapLoadTransfer.InitHashTable(10);
    m_mapObjects.InitHashTable(10);
    m_pFloorTrussDefaults = new CRFloorTrussData;
    m_pRimJoistDefaults = new CRRimJoistData;
    m_pSteelBeamPlateDefaults = new CRSteelBeamPlate;
    m_pPlmSettings = new CRPlmSettingsData;
    m_nSaveInVersion = nGetSaveInVersion();
    m_nSaveInVersion2 = m_nSaveInVersion;
    // Kinds 0 and 4 of the five keep the orientation that CRPrintSettings starts with.
    for (int nKind = 1; nKind <= 3; ++nKind)
        m_aPrintSettings[nKind].nOrientation = PRINT_ORIENTATION_LANDSCAPE;
    m_pDocAsDetail = new CRDocAsDetail(pDoc);
    m_pFormats = new CRFormats;
    m_pDefaultInfillSection = new CRInfillSection;
    m_pBraceSettings = new CRBraceSettings(pDoc);
    for (CRBattenData*& pBattens : m_apBattens)
        pBattens = new CRBattenData;
}

// The arrays point into the document's objects, which the document deletes;
// the record only lets go of its own members.
CRProjectData::~CRProjectData()
{
    delete m_pFormats;
    delete m_pBraceSettings;
    for (CRBattenData* pBattens : m_apBattens)
        delete pBattens;
    delete m_pDocAsDetail;
    delete m_pDefaultInfillSection;
    delete m_pFloorTrussDefaults;
    delete m_pRimJoistDefaults;
    delete m_pSteelBeamPlateDefaults;
    delete m_pPlmSettings;
    // Both tables start as null and the constructor does not make them; deleting a null pointer
    // does nothing.
    delete m_pJointTable;
    delete m_pMetalWorkTable;
}

namespace kvprojectdata
{
constexpr WORD nTypeGroupObject = 84;
constexpr WORD nTypeRichText = 91;
constexpr int nPathBuffer = 260;

int nCountObjectOnLayer(int nLayer, CObject* pEntry)
{
    auto* pObject = dynamic_cast<CRObject*>(pEntry);
    // Empty entries and objects of other classes end here and count 0.
    if (pObject == nullptr)
        return 0;
    if (nGetObjectTypeID(pObject) != nTypeGroupObject)
        return pObject->nGetLayer() == nLayer ? 1 : 0;
    // Just the direct members are looked at, and a group inside the group counts by its own layer.
    // A group with three members, two of them on layer 5, gives 2 for layer 5, whatever the
    // group's own layer is.
    CObArray aMembers;
    pObject->vGetChildren(aMembers);
    int nCount = 0;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        if (auto* pMember = dynamic_cast<CRObject*>(aMembers.GetAt(i)); pMember != nullptr && pMember->nGetLayer() == nLayer)
            ++nCount;
    return nCount;
}

bool bIsImportedObject(const CObject* pObject)
{
    // The exact class name is compared, so an object of a derived class does not match.
    return pObject != nullptr && CString(pObject->GetRuntimeClass()->m_lpszClassName) == "CImportedObject";
}
} // namespace kvprojectdata

int nCountOnLayer(int nLayer, const CObArray& aObjects)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        nCount += kvprojectdata::nCountObjectOnLayer(nLayer, aObjects.GetAt(i));
    return nCount;
}

int nCountOnLayer(int nLayer, const CImportedObjectArray& aImported)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aImported.GetSize(); ++i)
        if (kvprojectdata::bIsImportedObject(aImported.GetAt(i)))
            nCount += kvprojectdata::nCountObjectOnLayer(nLayer, aImported.GetAt(i));
    return nCount;
}

int nCountOnLayer(int nLayer, const RichTextArray& aRichTexts)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aRichTexts.GetSize(); ++i)
        if (nGetObjectTypeID(aRichTexts.GetAt(i)) == kvprojectdata::nTypeRichText)
            nCount += kvprojectdata::nCountObjectOnLayer(nLayer, aRichTexts.GetAt(i));
    return nCount;
}

int iIndexOfObject(const CObArray& aObjects, const CObject* pObject) { return iFindInArray(aObjects, pObject); }

bool bRemoveObject(CObArray& aObjects, const CObject* pObject)
{
    const int nIndex = iFindInArray(aObjects, pObject);
    if (nIndex < 0)
        return false;
    aObjects.RemoveAt(nIndex);
    return true;
}

void vRemoveEmptyEntries(CObArray& aObjects) { vRemoveNulls(aObjects); }

void vDeleteImportedObjects(CObArray& aObjects)
{
    // Going backwards keeps the indexes still to be visited valid after each removal. The entry
    // leaves the array before the object is deleted, and other objects are taken out without being
    // deleted.
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
    {
        CObject* pObject = aObjects.GetAt(i);
        aObjects.RemoveAt(i);
        if (kvprojectdata::bIsImportedObject(pObject))
            delete pObject;
    }
}

bool bAddExistingFile(const CString& strPath, CStringArray& asFiles)
{
    if (!PathFileExists(strPath))
        return false;
    // The list holds lower-case paths, so C:\A.TXT and c:\a.txt make one entry. A path already
    // listed still gives true.
    CString strLower = strPath;
    strLower.MakeLower();
    if (iFindString(asFiles, strLower) < 0)
        asFiles.Add(strLower);
    return true;
}

bool bAppendPath(CString& strPath, const CString& strPart)
{
    CString strHead = strPath;
    CString strTail = strPart;
    strHead.TrimRight('\\');
    strTail.TrimLeft('\\');
    CString strJoined = strHead;
    // "C:\Jobs\" and "\A" become "C:\Jobs\A". When either side is empty after trimming, no
    // backslash is added.
    if (!strHead.IsEmpty() && !strTail.IsEmpty())
        strJoined += '\\';
    strJoined += strTail;
    // The limit of 260 counts the closing zero, so 259 characters still fit. On failure strPath
    // keeps its old value.
    if (strJoined.GetLength() >= kvprojectdata::nPathBuffer)
        return false;
    strPath = strJoined;
    return true;
}

void vCreateEmptyFile(const CString& strPath)
{
    CFile file;
    // A file that cannot be opened is passed over silently; callers get no answer.
    if (file.Open(strPath, CFile::modeCreate | CFile::modeWrite))
        file.Close();
}

CDesignCacheScope::~CDesignCacheScope()
{
    bWriteProfileString("General", "CacheSourceFile", m_strText, m_strFile);
}

// The character itself is copied because later locale calls may overwrite the structure that
// localeconv returns.
CNumericLocaleScope::CNumericLocaleScope() : m_chDecimal(*std::localeconv()->decimal_point) {}

CNumericLocaleScope::~CNumericLocaleScope()
{
    // Only the numeric category is set; dates, sorting and the rest of the locale stay as they
    // are.
    if (*std::localeconv()->decimal_point != m_chDecimal)
        std::setlocale(LC_NUMERIC, "C");
}

int& nLayerExportCount()
{
    // One counter serves the whole program, and the reference lets callers change it directly.
    static int s_nCount = 0;
    return s_nCount;
}

CLayerExportScope::~CLayerExportScope()
{
    // The tables are held by plain pointer and must outlive the scope; null entries are skipped.
    for (CRLayers* pLayers : m_apLayers)
        if (pLayers != nullptr)
            pLayers->vSetCurrentOnly(false);
    // The constructor does not raise the count, so the code that opens the scope has to do it to
    // keep the two in balance.
    --nLayerExportCount();
}
