// The DXF writer: one per process, driven by the exported functions of
// DxfExports.h. Every version keeps its entities in a temporary file as they
// come and writes them into ENTITIES at close, so a drawing of any size needs
// memory for the entity at hand only. Version index 0 writes R12 (AC1009);
// indexes 1 to 5 (AC1015 to AC1027) keep the tables, blocks and objects as
// CDXFObject items and write them at close, around the streamed entities.
#pragma once

#include "kapdxf/DxfGroupRecord.h"
#include "kapdxf/DxfObject.h"
#include "kapdxf/DxfOutput.h"

#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxString.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct DXFHEADERVALUE;
namespace KapDxfEntities
{
class CStoredValues;
class CStoredReader;
struct SStoredItems;
} // namespace KapDxfEntities

// The Julian date of a local or universal broken-down time, plus one half, so
// that midnight has no fraction (25 March 2024 00:00 is 2460395.0).
double dDXFJulianDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

class CDXFFile : public CStdioFile
{
public:
    enum { nVersions = 6 };
    static LPCTSTR strVersionText(int nVersion);

    CDXFFile();
    ~CDXFFile() override;

    // Opens the output and a temporary file beside it and starts a drawing;
    // false (and the writer stays closed) when either cannot be made, when
    // the path has no ".dxf" or the version index is not 0 to 5.
    bool bOpen(LPCTSTR pszPath, int nVersion);
    // Writes the whole file and closes it. Write errors raise the file
    // exception; the writer is closed either way.
    void vClose();
    // Gives the drawing up: the output and the temporary file go, an old
    // file of the output's name stays as it was.
    void vAbandon();
    bool bIsOpen() const { return m_bOpen; }
    bool bIsR12() const { return m_nVersion == 0; }
    int nGetVersion() const { return m_nVersion; }

    // One group to the main file, or to where a streamed entity goes.
    void vWriteInt(int nCode, int nValue) { m_pOut->vWriteInt(nCode, nValue); }
    void vWriteString(int nCode, LPCTSTR pszText) { m_pOut->vWriteString(nCode, pszText); }
    void vWriteReal(int nCode, double dValue) { m_pOut->vWriteReal(nCode, dValue); }
    void vWriteHandle(int nCode, unsigned nHandle) { m_pOut->vWriteHandle(nCode, nHandle); }
    void vWriteLines(LPCTSTR pszLines) { m_pOut->vWriteLines(pszLines); }
    // Groups whose codes and values never change, already in file form
    // ("100\r\nAcDbEntity\r\n"): one copy instead of a group at a time.
    template <size_t N> void vWriteFixed(const char (&szGroups)[N]) { m_pOut->vWriteFixed(szGroups); }
    // A group whose value is already in file form, such as a real formatted
    // once for two groups.
    void vWriteFormatted(int nCode, const char* pValue, size_t nLength) { m_pOut->vWriteFormatted(nCode, pValue, nLength); }
    // A point as the groups nCode, nCode + 10 (and nCode + 20).
    void vWritePoint(int nCode, const CGPoint3D& pt)
    {
        m_pOut->vWriteReal(nCode, pt.x);
        m_pOut->vWriteReal(nCode + 10, pt.y);
        m_pOut->vWriteReal(nCode + 20, pt.z);
    }
    void vWritePoint2D(int nCode, const CGPoint2D& pt)
    {
        m_pOut->vWriteReal(nCode, pt.x);
        m_pOut->vWriteReal(nCode + 10, pt.y);
    }
    // Writes the set slots in slot order to the temporary or the main file;
    // with validation nothing is written, and false returned, when a slot's
    // (code, type) pair is not in the slot table.
    bool bWriteRecord(const CDXFGroupRecord& record, bool bToTemp, bool bValidate);

    // ---- header ----
    void vSetExtents(double dMinX, double dMinY, double dMaxX, double dMaxY);
    bool bSetHeaderVariable(LPCTSTR pszName, const DXFHEADERVALUE* pValues, int nValues);

    // ---- bounding box of everything added ----
    void vAddBoxPoint(double x, double y, double z);
    void vResetBox();
    // Six zeros when the box is empty on any axis.
    void vGetBox(double* pdMinX, double* pdMinY, double* pdMinZ, double* pdMaxX, double* pdMaxY,
                 double* pdMaxZ) const;

    // ---- layers and line types ----
    bool bSelectLayer(LPCTSTR pszName, int nColor, LPCTSTR pszBaseName);
    bool bSetLineType(LPCTSTR pszName, const double* pdPattern, int nCount, bool bDefault);
    bool bSetLayerLineType(LPCTSTR pszName, const double* pdPattern, int nCount);
    CDXFLineType* pFindLineType(LPCTSTR pszName, const double* pdPattern, int nCount);
    CString strFindLineTypeR12(LPCTSTR pszName, const double* pdPattern, int nCount);
    // The layer name rules: double spaces and full stops go, the name is cut
    // to 32 characters, blanks, "/", "+" and "&" become "_".
    static CString strCleanLayerName(LPCTSTR pszName);

    // ---- entities ----
    bool bAddLine(double x1, double y1, double z1, double x2, double y2, double z2);
    bool bAddCircle(double x, double y, double z, double dRadius);
    bool bAddArc(double x, double y, double z, double dRadius, double dStartAngle, double dEndAngle);
    bool bAddText(double x, double y, double z, double dHeight, double dRotation, int nHorizontal,
                  int nVertical, LPCTSTR pszStyle, LPCTSTR pszText);
    bool bAddPolyline(int nClosed);
    bool bAddVertex(double x, double y, double z);
    bool bEndPolyline();
    bool bAddEllipse(double x, double y, double z, double dMajorX, double dMajorY, double dMajorZ,
                     double dRatio, double dStart, double dEnd);
    // Gives a new model-space entity, in the values it is kept as until
    // close, the current layer (layer 0 without one) and notes the layer as
    // used.
    void vAttachEntity(KapDxfEntities::CStoredValues& entity);

    // What a reader of the temporary file knows after a record, so that the
    // next one leaves it out: the handle it expects, the layer and text style
    // with their values (handles, never 0 for an item).
    struct SStoredState
    {
        unsigned nNextHandle = 0;
        unsigned nLayer = 0;
        unsigned nStyle = 0;
        double dWidthFactor = 0.0;
        double dObliqueAngle = 0.0;
    };

    // ---- what the items need ----
    unsigned nTakeHandle() { return ++m_nHandleCounter; }
    CDXFLayer* pGetLayer0() const { return m_pLayer0; }
    CDXFLineType* pGetByLayer() const { return m_pByLayer; }
    // The layer record of that exact name (R12), or null.
    CDXFGroupRecord* pFindLayerRecordR12(LPCTSTR pszName) const;

    void vLinkLayout(CDXFLayout* pLayout, CDXFBlock* pBlock);

private:
    void vReset();
    void vFreeModel();
    void vAddOpeningHeader();
    void vBuildModel();
    void vNoteUsedLayer(LPCTSTR pszName);
    bool bIsLayerUsed(LPCTSTR pszName) const;
    bool bWriteRecordTo(const CDXFGroupRecord& record, CDXFOutput& out, bool bValidate);
    static CString strGetHandleText(unsigned nHandle);
    CString strDerivedLayerName(const CString& strBase, const CString& strLineType) const;

    void vWriteHeaderSection();
    void vWriteClassesSection();
    void vWriteTablesSection();
    void vWriteTablesR12();
    void vWriteBlocksSection();
    void vWriteEntitiesSection();
    void vWriteObjectsSection();
    void vAddPaperSpace();

    // R12 stream mode
    const CString& strLayerForEntityR12();
    // The scratch record, cleared, with the entity word and the layer.
    CDXFGroupRecord& recordStartR12(LPCTSTR pszWord);
    bool bWriteEntityR12(CDXFGroupRecord& record);
    void vAddLineTypeGroupR12(LPCTSTR pszName, const double* pdPattern, int nCount);
    void vFlushPolylineR12();

    // Later versions: a model-space entity goes where the entities stream
    // to; one added while a polyline is open waits until the polyline ends,
    // so that the file keeps the order of the calls. The temporary file
    // keeps it as the values its item is made of, about a tenth of its text,
    // and its text is written once, into ENTITIES at close, from an item made
    // again of them: the entities go through the disk once more only in
    // that small form.
    void vStreamEntity(KapDxfEntities::CStoredValues& values);
    void vEndOpenPolyline();
    void vWriteStoredEntities();
    void vWriteStoredEntity(unsigned nKind, KapDxfEntities::CStoredReader& in, KapDxfEntities::SStoredItems& items);
    CString strFindTextStyleR12(LPCTSTR pszStyle);
    CDXFTextStyle* pFindTextStyle(LPCTSTR pszStyle);
    CDXFTextStyle* pFindOrAddTextStyle(LPCTSTR pszStyle);

    CStdioFile m_fileTemp;
    CString m_strTempPath;
    bool m_bOpen = false;

    std::vector<std::unique_ptr<CDXFGroupRecord>> m_aHeader;
    std::vector<std::unique_ptr<CDXFGroupRecord>> m_aLayersR12;
    std::vector<std::unique_ptr<CDXFGroupRecord>> m_aLineTypesR12;
    std::vector<std::unique_ptr<CDXFGroupRecord>> m_aClasses;
    // Text styles of R12 texts: name and font file.
    std::vector<std::pair<CString, CString>> m_aStylesR12;
    std::vector<CString> m_astrUsedLayers;
    std::unordered_set<std::string> m_setUsedLayers;
    // The layers noted as used last: a drawing switches among a few layers,
    // and the used layers only grow while the file is open, so these need
    // no lookup.
    enum { nNotedLayersKept = 8 };
    const CDXFLayer* m_apNotedLayers[nNotedLayersKept] = {};
    size_t m_nNextNotedLayer = 0;
    CString m_strCurrentLayerR12;
    CString m_strBaseLayerR12;
    CString m_strDefaultLineTypeR12;

    std::vector<CDXFObject*> m_aTables;
    std::vector<CDXFObject*> m_aBlocks;
    std::vector<CDXFObject*> m_aObjects;

    int m_nVersion = 1;
    unsigned m_nHandleCounter = 0;

    CDXFTable* m_pAppIdTable = nullptr;
    CDXFTable* m_pViewportTable = nullptr;
    CDXFTable* m_pLineTypeTable = nullptr;
    CDXFTable* m_pLayerTable = nullptr;
    CDXFTable* m_pStyleTable = nullptr;
    CDXFTable* m_pDimStyleTable = nullptr;
    CDXFTable* m_pUcsTable = nullptr;
    CDXFTable* m_pBlockRecordTable = nullptr;
    CDXFDictionary* m_pGroupDictionary = nullptr;
    CDXFDictionary* m_pLayoutDictionary = nullptr;
    CDXFDictionary* m_pMLineStyleDictionary = nullptr;
    CDXFLayer* m_pLayer0 = nullptr;
    CDXFLayout* m_pModelLayout = nullptr;
    CDXFLineType* m_pByLayer = nullptr;
    CDXFLineType* m_pDefaultLineType = nullptr;
    CDXFLayer* m_pCurrentLayer = nullptr;
    CDXFLayer* m_pBaseLayer = nullptr;
    // The last answers of bSelectLayer and bSetLineType in the later
    // versions: a drawing device names the layer and line type of every
    // object, and switches among a few of them. An answer stays right while
    // the drawing is open, because its layers and line types only grow in
    // number and a line type's request is keyed by its base layer and that
    // layer's line type.
    struct SLayerAsked
    {
        CString strName;
        CDXFLayer* pLayer;
    };
    struct SLineTypeAsked
    {
        CDXFLayer* pBase;
        CDXFLineType* pBaseLineType;
        CString strName;
        std::vector<double> adPattern;
        CDXFLineType* pLineType;
        // The derived layer the request moved the drawing to; null when it
        // stayed on the base layer.
        CDXFLayer* pDerived;
    };
    // The text style asked for last and the one it gave.
    CString m_strStyleAsked;
    CDXFTextStyle* m_pStyleAsked = nullptr;
    enum { nAnswersKept = 16 };
    std::vector<SLayerAsked> m_aLayersAsked;
    std::vector<SLineTypeAsked> m_aLineTypesAsked;
    size_t m_nNextLayerAsked = 0;
    size_t m_nNextLineTypeAsked = 0;
    void vForgetAnswers();
    // A polyline of the later versions is open; the entities that come
    // while it is open wait in m_outAfterPolyline.
    bool m_bPolylineOpen = false;
    CDXFOutput m_outAfterPolyline;
    SStoredState m_stateTemp;
    SStoredState m_stateAfterPolyline;
    // R12: the open polyline's records wait here until it ends, so that
    // nothing else lands between its vertices.
    bool m_bPolylineOpenR12 = false;
    CDXFOutput m_outPolylineR12;
    // A scratch record for the R12 stream, reused for every entity.
    CDXFGroupRecord m_recordR12;

    double m_dBoxMin[3];
    double m_dBoxMax[3];

    CDXFOutput m_outMain;
    CDXFOutput m_outTemp;
    // Where the item writers' groups go: the main file but while an entity
    // is streamed.
    CDXFOutput* m_pOut = &m_outMain;
};
