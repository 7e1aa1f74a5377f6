#include "kapdxf/DxfFile.h"

#include "kapdxf/DxfExports.h"

#include "platform/afx/AfxException.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinTime.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace KapDxfFile {

const LPCTSTR s_apszVersions[CDXFFile::nVersions] = {"AC1009", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027"};

// The library's own string table.
enum { IDS_DXF_GENERATOR = 1000 };
LPCTSTR pszLoadLibraryString(UINT nID)
{
    switch (nID)
    {
    case IDS_DXF_GENERATOR:
        return "Written by KapDXF, the DXF writer of KapViewer";
    default:
        return "";
    }
}

// The program keeps its text in Windows-1252 on every system it runs on.
const int s_nAnsiCodePage = 1252;

// The name of the logged-on user; empty when the system does not tell.
CString strLoggedOnUser()
{
    char szUser[257] = "";
    DWORD nSize = sizeof(szUser);
    if (!GetUserName(szUser, &nSize))
        szUser[0] = '\0';
    return CString(szUser);
}

double dJulianOf(const SYSTEMTIME& t)
{
    return dDXFJulianDate(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

} // namespace KapDxfFile

double dDXFJulianDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    int y = nYear;
    int m = nMonth;
    if (m < 3)
    {
        y -= 1;
        m += 12;
    }
    int a = y / 100;
    int b = a / 4 - a;
    double dYearDays = y < 0 ? std::trunc(365.25 * y - 0.75) : std::trunc(365.25 * y);
    return dYearDays + std::trunc(30.6001 * (m + 1)) + b + 1720997 + nDay + nHour / 24.0 + nMinute / 1440.0 +
           nSecond / 86400.0;
}

LPCTSTR CDXFFile::strVersionText(int nVersion)
{
    if (nVersion < 0 || nVersion >= nVersions)
        return "";
    return KapDxfFile::s_apszVersions[nVersion];
}

CDXFFile::CDXFFile()
{
    vResetBox();
}

CDXFFile::~CDXFFile()
{
    if (m_bOpen)
        vAbandon();
    vFreeModel();
}

// ---- opening and closing ----

bool CDXFFile::bOpen(LPCTSTR pszPath, int nVersion)
{
    // A drawing still open when the next one starts is given up, never
    // written half-way into the new file.
    if (m_bOpen)
        vAbandon();
    if (!pszPath || nVersion < 0 || nVersion >= nVersions)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }

    // Only a path that names a DXF file is written: the output is created
    // or truncated, so any other file the caller got wrong would be lost.
    CString strLower(pszPath);
    strLower.MakeLower();
    strLower.TrimRight();
    if (strLower.Find(".dxf") <= 0)
    {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }

    // The temporary file gets a name of its own in the output's folder, so
    // that it can never be a file that was there before.
    CString strPath(pszPath);
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    CString strFolder = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString(".");
    char szTemp[MAX_PATH + 16] = "";
    if (GetTempFileName(strFolder, "dxf", 0, szTemp) == 0)
        return false;
    // The caller learns why from the last error: the open's, not the
    // clean-up's.
    CFileException error;
    if (!m_fileTemp.Open(szTemp, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &error))
    {
        DeleteFile(szTemp);
        SetLastError(DWORD(error.m_lOsError));
        return false;
    }
    if (!Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error))
    {
        m_fileTemp.Abort();
        DeleteFile(szTemp);
        SetLastError(DWORD(error.m_lOsError));
        return false;
    }
    m_strTempPath = szTemp;

    m_nVersion = nVersion;
    vReset();
    m_outMain.vAttach(this);
    m_outMain.vSetUtf8(m_nVersion >= 3);
    m_outTemp.vAttach(&m_fileTemp);
    m_outTemp.vSetUtf8(m_nVersion >= 3);
    m_outPolylineR12.vAttach(nullptr);
    m_outAfterPolyline.vAttach(nullptr);
    m_outAfterPolyline.vSetUtf8(m_nVersion >= 3);
    m_pOut = &m_outMain;
    vAddOpeningHeader();
    if (!bIsR12())
        vBuildModel();
    m_bOpen = true;
    return true;
}

void CDXFFile::vClose()
{
    if (!m_bOpen)
        return;
    try
    {
        m_outMain.vWriteString(999, KapDxfFile::pszLoadLibraryString(KapDxfFile::IDS_DXF_GENERATOR));
        if (bIsR12())
        {
            if (m_bPolylineOpenR12)
                vFlushPolylineR12();
        }
        else
        {
            vEndOpenPolyline();
            if (m_pLayoutDictionary->nGetChildCount() < 2)
                vAddPaperSpace();
            auto pSeed = std::make_unique<CDXFGroupRecord>();
            pSeed->vSetText(3, "$HANDSEED");
            pSeed->vSetText(32, CString(strGetHandleText(nTakeHandle())));
            m_aHeader.push_back(std::move(pSeed));
        }
        vWriteHeaderSection();
        if (!bIsR12())
            vWriteClassesSection();
        vWriteTablesSection();
        if (!bIsR12())
            vWriteBlocksSection();
        vWriteEntitiesSection();
        if (!bIsR12())
            vWriteObjectsSection();
        m_outMain.vWriteString(0, "EOF");
        m_outMain.vFlush();
        Close();
        m_fileTemp.Close();
        CFile::Remove(m_strTempPath);
    }
    catch (...)
    {
        vAbandon();
        throw;
    }
    m_outMain.vAttach(nullptr);
    m_outTemp.vAttach(nullptr);
    vFreeModel();
    m_bOpen = false;
}

CString CDXFFile::strGetHandleText(unsigned nHandle)
{
    CString str;
    str.Format("%X", nHandle);
    return str;
}

void CDXFFile::vAbandon()
{
    m_outMain.vAttach(nullptr);
    m_outTemp.vAttach(nullptr);
    m_outPolylineR12.vDiscard();
    m_outAfterPolyline.vDiscard();
    m_pOut = &m_outMain;
    Abort();
    m_fileTemp.Abort();
    if (!m_strTempPath.IsEmpty())
        DeleteFile(m_strTempPath);
    vFreeModel();
    m_bOpen = false;
}

void CDXFFile::vReset()
{
    m_astrUsedLayers.clear();
    m_setUsedLayers.clear();
    std::fill(std::begin(m_apNotedLayers), std::end(m_apNotedLayers), nullptr);
    m_nNextNotedLayer = 0;
    m_stateTemp = SStoredState();
    m_stateAfterPolyline = SStoredState();
    vFreeModel();
    m_aHeader.clear();
    m_aClasses.clear();
    m_aLayersR12.clear();
    m_aLineTypesR12.clear();
    m_aStylesR12.clear();
    m_strCurrentLayerR12.Empty();
    m_strBaseLayerR12.Empty();
    m_strDefaultLineTypeR12.Empty();
    m_bPolylineOpenR12 = false;
    m_outPolylineR12.vDiscard();
    m_nHandleCounter = 0;
    vResetBox();
}

void CDXFFile::vFreeModel()
{
    for (CDXFObject* p : m_aTables)
        delete p;
    for (CDXFObject* p : m_aBlocks)
        delete p;
    for (CDXFObject* p : m_aObjects)
        delete p;
    m_aTables.clear();
    m_aBlocks.clear();
    m_aObjects.clear();
    m_aHeader.clear();
    m_aClasses.clear();
    m_aLayersR12.clear();
    m_aLineTypesR12.clear();
    m_aStylesR12.clear();
    m_pAppIdTable = m_pViewportTable = m_pLineTypeTable = m_pLayerTable = nullptr;
    m_pStyleTable = m_pDimStyleTable = m_pUcsTable = m_pBlockRecordTable = nullptr;
    m_pGroupDictionary = m_pLayoutDictionary = m_pMLineStyleDictionary = nullptr;
    m_pLayer0 = nullptr;
    m_pModelLayout = nullptr;
    m_pByLayer = m_pDefaultLineType = nullptr;
    m_pCurrentLayer = m_pBaseLayer = nullptr;
    vForgetAnswers();
    m_bPolylineOpen = false;
}

void CDXFFile::vAddOpeningHeader()
{
    auto pVersion = std::make_unique<CDXFGroupRecord>();
    pVersion->vSetText(3, "$ACADVER");
    pVersion->vSetText(19, strVersionText(m_nVersion));
    m_aHeader.push_back(std::move(pVersion));

    CString strCodePage;
    strCodePage.Format("ANSI_%i", KapDxfFile::s_nAnsiCodePage);
    auto pCodePage = std::make_unique<CDXFGroupRecord>();
    pCodePage->vSetText(3, "$DWGCODEPAGE");
    pCodePage->vSetText(24, strCodePage);
    m_aHeader.push_back(std::move(pCodePage));

    if (m_nVersion >= 2)
    {
        auto pUser = std::make_unique<CDXFGroupRecord>();
        pUser->vSetText(3, "$LASTSAVEDBY");
        pUser->vSetText(19, KapDxfFile::strLoggedOnUser());
        m_aHeader.push_back(std::move(pUser));
    }

    // Both dates from one reading of the clock.
    FILETIME ftNow;
    GetSystemTimeAsFileTime(&ftNow);
    FILETIME ftLocal;
    FileTimeToLocalFileTime(&ftNow, &ftLocal);
    SYSTEMTIME tmUniversal = {};
    SYSTEMTIME tmLocal = {};
    FileTimeToSystemTime(&ftNow, &tmUniversal);
    FileTimeToSystemTime(&ftLocal, &tmLocal);
    auto pCreate = std::make_unique<CDXFGroupRecord>();
    pCreate->vSetText(3, "$TDCREATE");
    pCreate->vSetReal(16, KapDxfFile::dJulianOf(tmLocal));
    m_aHeader.push_back(std::move(pCreate));
    auto pUniversal = std::make_unique<CDXFGroupRecord>();
    pUniversal->vSetText(3, "$TDUCREATE");
    pUniversal->vSetReal(16, KapDxfFile::dJulianOf(tmUniversal));
    m_aHeader.push_back(std::move(pUniversal));
}

void CDXFFile::vBuildModel()
{
    m_pAppIdTable = new CDXFTable(this, nullptr, "APPID");
    m_aTables.push_back(m_pAppIdTable);
    new CDXFAppRegistry(this, m_pAppIdTable, "ACAD");
    new CDXFAppRegistry(this, m_pAppIdTable, "AcCmTransparency");

    m_pViewportTable = new CDXFTable(this, nullptr, "VPORT");
    m_aTables.push_back(m_pViewportTable);
    new CDXFViewportTable(this, m_pViewportTable, "*Active");

    m_pLineTypeTable = new CDXFTable(this, nullptr, "LTYPE");
    m_aTables.push_back(m_pLineTypeTable);
    m_pByLayer = new CDXFLineType(this, m_pLineTypeTable, "ByLayer");
    CDXFLineType* pByBlock = new CDXFLineType(this, m_pLineTypeTable, "ByBlock");
    CDXFLineType* pContinuous = new CDXFLineType(this, m_pLineTypeTable, "Continuous", "Solid line");
    m_pDefaultLineType = pContinuous;

    m_pLayerTable = new CDXFTable(this, nullptr, "LAYER");
    m_aTables.push_back(m_pLayerTable);
    m_pLayer0 = new CDXFLayer(this, m_pLayerTable, "0", 7, pContinuous);

    m_pStyleTable = new CDXFTable(this, nullptr, "STYLE");
    m_aTables.push_back(m_pStyleTable);
    CDXFTextStyle* pStandard = new CDXFTextStyle(this, m_pStyleTable, "Standard", "simplex.shx");

    m_pDimStyleTable = new CDXFTable(this, nullptr, "DIMSTYLE");
    m_aTables.push_back(m_pDimStyleTable);
    new CDXFDimStyle(this, m_pDimStyleTable, "Standard", pStandard, pByBlock);

    m_aTables.push_back(new CDXFTable(this, nullptr, "VIEW"));
    m_pUcsTable = new CDXFTable(this, nullptr, "UCS");
    m_aTables.push_back(m_pUcsTable);
    m_pBlockRecordTable = new CDXFTable(this, nullptr, "BLOCK_RECORD");
    m_aTables.push_back(m_pBlockRecordTable);

    CDXFBlockRecord* pModelRecord = new CDXFBlockRecord(this, m_pBlockRecordTable, "*Model_Space");
    CDXFBlock* pModelBlock = new CDXFBlock(this, "*Model_Space", m_pLayer0);
    pModelBlock->vSetOwnerPointer(pModelRecord);
    m_aBlocks.push_back(pModelBlock);

    CDXFDictionary* pRoot = new CDXFDictionary(this, nullptr, "DICTIONARY");
    m_aObjects.push_back(pRoot);
    m_pGroupDictionary = new CDXFDictionary(this, pRoot, "ACAD_GROUP");
    m_pLayoutDictionary = new CDXFDictionary(this, pRoot, "ACAD_LAYOUT");
    m_pMLineStyleDictionary = new CDXFDictionary(this, pRoot, "ACAD_MLINESTYLE");

    m_pModelLayout = new CDXFLayout(this, m_pLayoutDictionary, "Model");
    vLinkLayout(m_pModelLayout, pModelBlock);

    auto pClass = std::make_unique<CDXFGroupRecord>();
    pClass->vSetText(0, "CLASS");
    pClass->vSetText(1, "RASTERVARIABLES");
    pClass->vSetText(2, "AcDbRasterVariables");
    pClass->vSetText(24, "Qel Fenwold");
    pClass->vSetInt(28, 0);
    if (m_nVersion >= 2)
        pClass->vSetInt(29, 1);
    pClass->vSetInt(30, 0);
    pClass->vSetInt(31, 0);
    m_aClasses.push_back(std::move(pClass));
}

void CDXFFile::vLinkLayout(CDXFLayout* pLayout, CDXFBlock* pBlock)
{
    if (pLayout->m_bPaperSpace && !pBlock)
    {
        int n = m_pLayoutDictionary->nGetChildCount();
        CString strName("*Paper_Space");
        if (n - 3 >= 0)
            strName.Format("*Paper_Space%d", n - 3);
        CDXFBlockRecord* pRecord = new CDXFBlockRecord(this, m_pBlockRecordTable, strName);
        pBlock = new CDXFBlock(this, strName, m_pLayer0);
        pBlock->vSetOwnerPointer(pRecord);
        m_aBlocks.push_back(pBlock);
    }
    pLayout->m_pBlock = pBlock;
    if (pBlock)
        if (CDXFBlockRecord* pRecord = dynamic_cast<CDXFBlockRecord*>(pBlock->pGetOwner()))
            pRecord->m_pLayout = pLayout;
}

void CDXFFile::vAddPaperSpace()
{
    CDXFLayout* pLayout = new CDXFLayout(this, m_pLayoutDictionary, "Layout1");
    vLinkLayout(pLayout, nullptr);
}

// ---- records and header variables ----

bool CDXFFile::bWriteRecordTo(const CDXFGroupRecord& record, CDXFOutput& out, bool bValidate)
{
    if (bValidate && !record.bIsValid())
        return false;
    for (int i = 0; i < CDXFGroupRecord::nSlots; i++)
    {
        switch (record.nGetType(i))
        {
        case CDXFGroupRecord::typeReal:
            out.vWriteReal(record.nGetCode(i), record.dGetReal(i));
            break;
        case CDXFGroupRecord::typeInt:
            out.vWriteInt(record.nGetCode(i), record.nGetInt(i));
            break;
        case CDXFGroupRecord::typeText:
            out.vWriteString(record.nGetCode(i), record.pszGetText(i));
            if (record.nGetCode(i) == 8)
                vNoteUsedLayer(record.pszGetText(i));
            break;
        default:
            break;
        }
    }
    return true;
}

bool CDXFFile::bWriteRecord(const CDXFGroupRecord& record, bool bToTemp, bool bValidate)
{
    return bWriteRecordTo(record, bToTemp ? m_outTemp : m_outMain, bValidate);
}

void CDXFFile::vNoteUsedLayer(LPCTSTR pszName)
{
    // Most entities in a row share their layer: skip the lookup then.
    if (!m_astrUsedLayers.empty() && m_astrUsedLayers.back() == pszName)
        return;
    if (m_setUsedLayers.insert(std::string(pszName)).second)
        m_astrUsedLayers.push_back(CString(pszName));
}

bool CDXFFile::bIsLayerUsed(LPCTSTR pszName) const
{
    return m_setUsedLayers.count(std::string(pszName)) != 0;
}

void CDXFFile::vSetExtents(double dMinX, double dMinY, double dMaxX, double dMaxY)
{
    if (!m_bOpen)
        return;
    auto pMin = std::make_unique<CDXFGroupRecord>();
    pMin->vSetText(3, "$EXTMIN");
    pMin->vSetReal(7, dMinX);
    pMin->vSetReal(8, dMinY);
    m_aHeader.push_back(std::move(pMin));
    auto pMax = std::make_unique<CDXFGroupRecord>();
    pMax->vSetText(3, "$EXTMAX");
    pMax->vSetReal(7, dMaxX);
    pMax->vSetReal(8, dMaxY);
    m_aHeader.push_back(std::move(pMax));
}

bool CDXFFile::bSetHeaderVariable(LPCTSTR pszName, const DXFHEADERVALUE* pValues, int nValues)
{
    if (!m_bOpen || !pszName || !*pszName || nValues < 0 || (nValues > 0 && !pValues))
        return false;
    // Groups are written in slot order and the name is slot 3: a value must
    // have a slot after it. That refuses groups 0 and 9, which would start a
    // new item or rename the variable, and puts groups 1 and 2 into their
    // later slot, once; a repeated group replaces the earlier value.
    const int nFirstValueSlot = 4;
    for (int i = 0; i < nValues; i++)
        if (CDXFGroupRecord::nFindSlot(pValues[i].nGroupCode, pValues[i].nType, nFirstValueSlot) < 0)
            return false;
    auto pRecord = std::make_unique<CDXFGroupRecord>();
    pRecord->vSetText(3, pszName);
    for (int i = 0; i < nValues; i++)
    {
        const DXFHEADERVALUE& value = pValues[i];
        int nSlot = CDXFGroupRecord::nFindSlot(value.nGroupCode, value.nType, nFirstValueSlot);
        switch (value.nType)
        {
        case CDXFGroupRecord::typeReal:
            pRecord->vSetReal(nSlot, value.dValue);
            break;
        case CDXFGroupRecord::typeInt:
            pRecord->vSetInt(nSlot, value.nValue);
            break;
        default:
            pRecord->vSetText(nSlot, value.pszValue ? value.pszValue : "");
            break;
        }
    }
    m_aHeader.push_back(std::move(pRecord));
    return true;
}

// ---- bounding box ----

void CDXFFile::vAddBoxPoint(double x, double y, double z)
{
    const double ad[3] = {x, y, z};
    for (int i = 0; i < 3; i++)
    {
        if (ad[i] < m_dBoxMin[i])
            m_dBoxMin[i] = ad[i];
        if (ad[i] > m_dBoxMax[i])
            m_dBoxMax[i] = ad[i];
    }
}

void CDXFFile::vResetBox()
{
    for (int i = 0; i < 3; i++)
    {
        m_dBoxMin[i] = DBL_MAX;
        m_dBoxMax[i] = -DBL_MAX;
    }
}

void CDXFFile::vGetBox(double* pdMinX, double* pdMinY, double* pdMinZ, double* pdMaxX, double* pdMaxY,
                       double* pdMaxZ) const
{
    bool bEmpty = false;
    for (int i = 0; i < 3; i++)
        if (m_dBoxMin[i] > m_dBoxMax[i])
            bEmpty = true;
    double* apdMin[3] = {pdMinX, pdMinY, pdMinZ};
    double* apdMax[3] = {pdMaxX, pdMaxY, pdMaxZ};
    for (int i = 0; i < 3; i++)
    {
        if (apdMin[i])
            *apdMin[i] = bEmpty ? 0.0 : m_dBoxMin[i];
        if (apdMax[i])
            *apdMax[i] = bEmpty ? 0.0 : m_dBoxMax[i];
    }
}

// ---- sections ----

void CDXFFile::vWriteHeaderSection()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nHEADER\n");
    for (const auto& pRecord : m_aHeader)
        bWriteRecord(*pRecord, false, true);
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteClassesSection()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nCLASSES\n");
    for (const auto& pRecord : m_aClasses)
        bWriteRecord(*pRecord, false, true);
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteTablesSection()
{
    if (bIsR12())
    {
        vWriteTablesR12();
        return;
    }
    m_outMain.vWriteLines("0\nSECTION\n2\nTABLES\n");
    for (int i = m_pLayerTable->nGetChildCount() - 1; i >= 0; i--)
    {
        CDXFLayer* pLayer = dynamic_cast<CDXFLayer*>(m_pLayerTable->pGetChild(i));
        if (pLayer && pLayer != m_pLayer0 && !bIsLayerUsed(pLayer->strGetName()))
        {
            if (pLayer == m_pCurrentLayer)
                m_pCurrentLayer = nullptr;
            if (pLayer == m_pBaseLayer)
                m_pBaseLayer = nullptr;
            m_pLayerTable->vRemoveChild(i);
        }
    }
    for (CDXFObject* pTable : m_aTables)
        pTable->vWrite();
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteTablesR12()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nTABLES\n");
    if (!m_aLineTypesR12.empty())
    {
        m_outMain.vWriteLines("0\nTABLE\n2\nLTYPE\n70\n4\n");
        size_t i = 0;
        while (i < m_aLineTypesR12.size())
        {
            const CDXFGroupRecord& first = *m_aLineTypesR12[i];
            bWriteRecord(first, false, true);
            size_t nRecords = (size_t)std::max(1, first.nGetInt(15));
            for (size_t k = 1; k < nRecords && i + k < m_aLineTypesR12.size(); k++)
                m_outMain.vWriteReal(49, m_aLineTypesR12[i + k]->dGetReal(26));
            i += nRecords;
        }
        m_outMain.vWriteLines("0\nENDTAB\n");
    }
    if (!m_aLayersR12.empty())
    {
        m_outMain.vWriteLines("0\nTABLE\n2\nLAYER\n70\n8\n");
        for (const auto& pLayer : m_aLayersR12)
            if (bIsLayerUsed(pLayer->pszGetText(2)))
                bWriteRecord(*pLayer, false, true);
        m_outMain.vWriteLines("0\nENDTAB\n");
    }
    // Every style a TEXT names is defined, as readers expect.
    if (!m_aStylesR12.empty())
    {
        m_outMain.vWriteLines("0\nTABLE\n2\nSTYLE\n");
        m_outMain.vWriteInt(70, (int)m_aStylesR12.size());
        for (const auto& style : m_aStylesR12)
        {
            m_outMain.vWriteString(0, "STYLE");
            m_outMain.vWriteString(2, style.first);
            m_outMain.vWriteInt(70, 0);
            m_outMain.vWriteReal(40, 0.0);
            m_outMain.vWriteReal(41, 1.0);
            m_outMain.vWriteReal(50, 0.0);
            m_outMain.vWriteInt(71, 0);
            m_outMain.vWriteReal(42, 0.0);
            m_outMain.vWriteString(3, style.second);
            m_outMain.vWriteString(4, "");
        }
        m_outMain.vWriteLines("0\nENDTAB\n");
    }
    m_outMain.vWriteLines("0\nTABLE\n2\nVIEW\n70\n0\n0\nENDTAB\n");
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteBlocksSection()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nBLOCKS\n");
    for (CDXFObject* pBlock : m_aBlocks)
        pBlock->vWrite();
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteEntitiesSection()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nENTITIES\n");
    // The streamed entities, copied from the temporary file.
    auto vCopyStreamed = [this] {
        m_outTemp.vFlush();
        m_outMain.vFlush();
        m_fileTemp.SeekToBegin();
        // From file to file in large pieces, past both files' own buffers:
        // the stream went to the temporary file the same way.
        std::string strChunk(1 << 18, '\0');
        for (;;)
        {
            UINT nRead = m_fileTemp.CFile::Read(&strChunk[0], (UINT)strChunk.size());
            if (nRead == 0)
                break;
            CFile::Write(strChunk.data(), nRead);
        }
    };
    if (bIsR12())
        vCopyStreamed();
    else
    {
        for (int i = 0; i < m_pLayoutDictionary->nGetChildCount(); i++)
        {
            CDXFLayout* pLayout = dynamic_cast<CDXFLayout*>(m_pLayoutDictionary->pGetChild(i));
            if (!pLayout)
                continue;
            CString strBlock = pLayout->m_pBlock ? pLayout->m_pBlock->strGetName() : CString();
            if (strBlock.Left(12) == "*Paper_Space")
            {
                // Entities of further paper spaces live in their blocks.
                if (strBlock != "*Paper_Space")
                    continue;
                if (pLayout->m_pViewport)
                    pLayout->m_pViewport->vWrite();
            }
            if (pLayout == m_pModelLayout)
                vWriteStoredEntities();
            pLayout->vWriteChildren();
        }
    }
    m_outMain.vWriteLines("0\nENDSEC\n");
}

void CDXFFile::vWriteObjectsSection()
{
    m_outMain.vWriteLines("0\nSECTION\n2\nOBJECTS\n");
    for (CDXFObject* pObject : m_aObjects)
        pObject->vWrite();
    for (CDXFObject* pObject : m_aObjects)
        pObject->vWriteChildren();
    m_pLayoutDictionary->vWriteChildren();
    m_outMain.vWriteLines("0\nENDSEC\n");
}
