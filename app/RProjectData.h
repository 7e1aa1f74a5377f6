// The model record of a project: what a project keeps beside the objects
// the document holds for its windows. The arrays hold pointers only; the
// document deletes their objects when it is emptied.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/brelutils/BitFlags.h"

#include "core/RObAr.h"
#include "dialogs/RQuoteTracker.h"
#include "drawing/RNotes.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RSupportRecord.h"
#include "mainframe/PObBaseAr.h"
#include "printing/RPrint.h"
#include "printing/RPrintTrussData.h"
#include "printing/RPrintSettings.h"
#include "app/RChangedTrussLists.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"
#include "designlink/RZqpOrder.h"

#include <vector>

class CImportedObjectArray;
struct CRFloorTrussData;
class CRSteelBeamPlate;
struct CRRimJoistData;
class CKapDoc;
class CRDrawingObList;
class RichTextArray;
class CRObject;
class CR3DDrawingObject;
class CRModuleLine;
class CRRoofSection;
class CRDocAsDetail;
class CRFormats;
class CRInfillSection;
class CRBraceSettings;
class CRBattenData;
class CRZolJoint;
class CRMetalWork;
class CDC;
class CRDrawContext;
class CRTruss;
class CRPlmSettingsData;
struct CRFloorTrussData;
struct CRRimJoistData;
template <class T>
class CRZqiData;



class CRProjectData
{
public:
    // Reads the program's save-in-version setting into both copies.
    explicit CRProjectData(CKapDoc* pDoc = nullptr);
    ~CRProjectData();
    CRProjectData(const CRProjectData&) = delete;
    CRProjectData& operator=(const CRProjectData&) = delete;

    CKapDoc* pGetDoc() const { return m_pDoc; }

    // Refills the model's type lists (module lines, load lines, section
    // lines, 3D drawing objects) from the two drawing lists.
    void vRebuildTypeLists(CRDrawingObList& lstBottom, CRDrawingObList& lstTop);
    // The rebuild of a project's read: the model update that ends the read
    // then finds the type lists as they are (bTakeReadTypeLists) instead of
    // walking every object once more.
    void vRebuildTypeListsAfterRead(CRDrawingObList& lstBottom, CRDrawingObList& lstTop);
    // True, once, when the type lists still hold what the read filed from
    // these drawing lists and neither they nor the type lists changed since.
    bool bTakeReadTypeLists(const CRDrawingObList& lstBottom, const CRDrawingObList& lstTop);
    void vAddToTypeList(CRObject* pObject);
    // Every object of the list goes to the type list of its type.
    void vFileListObjects(CRDrawingObList& lst);
    // The time cases of the lifts rebuilt from the load lines, then handed
    // to the trusses they touch (loads/ProjectTimeCases.cpp).
    void vUpdateTimeCases(CKapDoc* pDoc);
    // The truss's metalwork labels from the table, for designed trusses
    // (loads/ProjectMetalWork.cpp).
    void vDrawMetalWork(CDC* pDC, CRDrawContext* pContext, int nOutput, CRTruss* pTruss);

    CRPrint m_print;
    // The project's type and mark catalogue; owned.
    CRFormats* m_pFormats = nullptr;
    // The project's bracing defaults; owned.
    CRBraceSettings* m_pBraceSettings = nullptr;
    // One batten record per kind of roof covering; owned.
    CRBattenData* m_apBattens[4] = {};
    // Empty: the program's system folder holds the forms.
    CString m_strFormsFolder;

    // Truss name to its load-transfer records; the map's document is the
    // owner of the model.
    CRLoadTransferMap m_mapLoadTransfer;
    CKapDoc* m_pLoadTransferDoc = nullptr;

    CPObBaseAr<CRModuleLine*> m_aModuleLines;
    CPObBaseAr<CRRoofSection*> m_aSectionLines;
    // Drawn load lines, and the roving load lines made from the trusses.
    CRHoistLoadLineAr m_aHoistLoadLines;
    CRHoistLoadLineAr m_aHoistLoadLines2;
    CPObBaseAr<CR3DDrawingObject*> m_a3DDrawingObjects;

    // The style the line commands give new lines after the user confirmed
    // one in the line dialog.

    // One paper record per print kind; kinds 1 to 3 start in landscape.
    enum { nPrintSettings = 5 };
    CRPrintSettings m_aPrintSettings[nPrintSettings];

    // Owned; the rim-joist record is stored with the settings.
    CRFloorTrussData* m_pFloorTrussDefaults = nullptr;
    CRRimJoistData* m_pRimJoistDefaults = nullptr;
    // The plate new steel beams start with.
    CRSteelBeamPlate* m_pSteelBeamPlateDefaults = nullptr;
    CRPlmSettingsData* m_pPlmSettings = nullptr;
    // Order and excluded marks of the production drawings: normal, valleys.
    CStringArray m_aProductionOrder[2];
    CStringArray m_aProductionExcluded[2];
    CRBitFlags m_flags;

    // Truss array 4 collects the trusses a properties edit changed; 5 and 6
    // are working lists of the design-file code.
    CRChangedTrussLists m_aChangedTrusses;
    CRTrussAr m_aTrusses5;
    CRTrussAr m_aTrusses6;
    // Per trussmark, the quantity last taken over: the quote update at save
    // and the export of changed trusses list the marks whose quantity differs.
    CRQuoteTracker m_quantityChanges;

    // The program version whose format the project is saved in, twice: the
    // second copy is the one a save compares against.
    int m_nSaveInVersion = 0;
    int m_nSaveInVersion2 = 0;

    // -1: common settings 21 and 22 apply.
    short m_nCommonOverride21 = -1;
    short m_nCommonOverride22 = -1;
    // What the line command last drew with; until the override is set the
    // common settings answer.
    BYTE m_bLastPenFlag = 0;
    int m_nLastPenValue = 0;
    BYTE m_bLastPenOverride = 0;
    int m_nLineCommandMode = 0;
    double m_dPerimeterNogginValue = 100.0;
    short m_nNogginChoice = 0;
    // -1: the dialog takes common setting 350.
    short m_nPerimeterNogginChoice = -1;
    BYTE m_bDesignWarningFlag = 1;
    // Member types whose undesigned-member warning the user turned off, by
    // flat type index, and whether steel beams emit load transfer by default.
    CByteArray m_abUndesignedWarningOff;
    BYTE m_bDefaultEmitLT = 1;

    // How the trusses of each mark share their design files.
    CRDesignLinks m_designLinks;
    // The truss print sheet's choices per trussmark and its last order.
    CRPrintTrussData m_printTrussData;
    CRZqpOrder m_zqpOrder;

    CRNotesAr m_aNotes;
    // The whole document as a detail of the printed page; owned, lives as
    // long as the model.
    CRDocAsDetail* m_pDocAsDetail = nullptr;
    // The settings of the last edit on the infill-section page; owned, in no
    // truss's list.
    CRInfillSection* m_pDefaultInfillSection = nullptr;
    // The design joints per design name, read from the design result files; owned.
    CRZqiData<CRZolJoint>* m_pJointTable = nullptr;
    // The metalwork per design name, read with the joints; owned.
    CRZqiData<CRMetalWork>* m_pMetalWorkTable = nullptr;
    // Truss names whose load transfer is to be refreshed.
    CRPendingTrussUpdates m_asPendingTrussUpdates;
    // None while an undo or redo runs.
    CRPendingTrussUpdates* m_pPendingTrussUpdates = &m_asPendingTrussUpdates;
    BYTE m_bPendingTrussUpdatesDirty = 0;
    CMapStringToOb m_mapObjects;
    // Deleted with the document when set.
    CObject* m_pOwnedObject = nullptr;

    // Stored with the project file.
    BYTE m_bUseLayers = 1;
    int m_nNextTrussId = 1;
    // Name of the template the project was made from, without extension.
    CString m_strTemplateName;
    BYTE m_bDesignDeleted = 0;
    BYTE m_bImportedObjects = 0;
    // What an output-option dialog preselects: its option and its list entry.
    BYTE m_bOptionFlag = 0;
    int m_nOptionItem = 1;
    BYTE m_bLastFlag = 1;
    // Set while a project file is saved for a viewer package: its header
    // names the viewer. Never taken from a file.
    BYTE m_bViewerWritten = 0;
    // 1 while a file is being read.
    BYTE m_bInSerialize = 0;
    // 1: the background drawing list and its dimension lines go into the file.
    BYTE m_bBackground = 1;

private:
    // What a read filed: the drawing lists' length and ends, and the type
    // lists' lengths, to tell that nothing changed before the model update.
    struct SReadFiling
    {
        const CRDrawingObList* pBottom = nullptr;
        const CRDrawingObList* pTop = nullptr;
        INT_PTR anCounts[2] = {};
        const void* apEnds[4] = {};
        INT_PTR anTypeCounts[4] = {};
    };
    SReadFiling m_readFiling;
    SReadFiling readFilingNow(const CRDrawingObList& lstBottom, const CRDrawingObList& lstTop) const;

    CKapDoc* m_pDoc = nullptr;
};

// Whole-model helpers over the document's arrays.

// Objects of the array on the layer: a group counts its members on the
// layer, not itself; empty entries are skipped. The typed forms skip objects
// of other classes too.
int nCountOnLayer(int nLayer, const CObArray& aObjects);
int nCountOnLayer(int nLayer, const CImportedObjectArray& aImported);
int nCountOnLayer(int nLayer, const RichTextArray& aRichTexts);
// Index of the pointer in the array, -1 when absent.
int iIndexOfObject(const CObArray& aObjects, const CObject* pObject);
// True when the pointer was there and is taken out.
bool bRemoveObject(CObArray& aObjects, const CObject* pObject);
void vRemoveEmptyEntries(CObArray& aObjects);
// Empties the array, deleting the imported drawings in it.
void vDeleteImportedObjects(CObArray& aObjects);
// When the file exists its lower-cased path joins the list (once); the
// answer is whether it exists.
bool bAddExistingFile(const CString& strPath, CStringArray& asFiles);
// Appends a path part with exactly one backslash between; false when the
// result would not fit a path buffer.
bool bAppendPath(CString& strPath, const CString& strPart);
// Creates the file, or empties an existing one.
void vCreateEmptyFile(const CString& strPath);

// At its end writes the text as the cache source of a design program's
// project file.
class CDesignCacheScope
{
public:
    CDesignCacheScope(const CString& strDesignProjectFile, const CString& strText)
        : m_strFile(strDesignProjectFile), m_strText(strText)
    {
    }
    ~CDesignCacheScope();
    CDesignCacheScope(const CDesignCacheScope&) = delete;
    CDesignCacheScope& operator=(const CDesignCacheScope&) = delete;

    CString m_strFile;
    CString m_strText;
};

// Remembers the decimal separator; when something switched the numeric
// locale meanwhile, its end puts the C locale back.
class CNumericLocaleScope
{
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

private:
    char m_chDecimal;
};

class CRLayers;

// The DXF exports count themselves in while they run; a layer table in the
// list shows only its current layers during the export.
int& nLayerExportCount();

class CLayerExportScope
{
public:
    CLayerExportScope() = default;
    // Every listed table shows all layers again, and the export is counted out.
    ~CLayerExportScope();
    CLayerExportScope(const CLayerExportScope&) = delete;
    CLayerExportScope& operator=(const CLayerExportScope&) = delete;

    void vAddLayers(CRLayers* pLayers) { m_apLayers.push_back(pLayers); }

private:
    std::vector<CRLayers*> m_apLayers;
};
