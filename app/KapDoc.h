// The program's document: one open project.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDoc.h"

#include "commands/RBookmark.h"
#include "core/RObAr.h"
#include "core/RObArTypes.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "designlink/RSignatures.h"
#include "loads/RTimeCaseAr.h"
#include "drawing/RPickMode.h"
#include "drawing/RSnapMode.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "project/RLayoutGrid.h"
#include "printing/PrintingType.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "app/RChangedTrussLists.h"
#include "truss/TrussAr.h"
#include "trussedit/RPieceAr.h"
#include "walls/RWallAr.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

template <class T>
class CGCArray;

class CGLine;
class CKapView;
class CProgressBar;
class CR3DDrawingObject;
class CRGroupmark;
class CRLineTypeAr;
class CRPricingDefaults;
class CRBraceSettings;
class CRBattenData;
class CRZolJoint;
class CRPolygon;
class CRInfillSection;
class CRSectionSettings;
class CRUndoManager;
class CRProductionSetIndex;
class CRWallsByLayer;
class CRQuoteTracker;
class CRTruss;
class CRTrussesByZqpName;
class CRMetalWork;
class CRPrintTrussData;
template <class T>
class CRZqiData;
namespace kvviewerpkg
{
struct CRPackageRun;
}
class CRUnit;
class CRProjectData;
class CRZqpOrder;
class CRFormats;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRWallType;
class CRWallTypeAr;
class CRModuleLineSettings;
class CRHoistLoadDefaults;
class CRRovingLoadDefaults;
class CRLoadArea;
class CRHoistLoadLineAr;
struct CRFloorTrussData;
class CRSteelBeamPlate;
struct CRRimJoistData;
struct CRSaveInNewFolderRequest;
class CFrameWnd;
class CRPrintSettings;
class CRPlmSettingsData;
class CRProjectFileHead;
class CCmdUI;
class CRLiveLoad;
class CRDimensions;
class CException;
class CFile;
class CRNotesAr;
class CGRect;
class CRect;
template <class T>
class CRPrimitiveTypeAr;
class CRWindInput;
class CRDesignLinks;
class CRLoadTransferMap;
class CRPendingTrussUpdates;
struct SZqpImpSettings;
class CDC;
class CRDrawContext;
class CRDetail;
class CRLineAr;
class CRDocAsDetail;
class CRDeckingBoundary;
class CRDeckingComponent;
class CRCassette;
class CCassettePaperSpaceSettings;
class CRCassetteViewSettings;
class CCassetteAncillaries;
class CRComponentNames;

// The settings of both programs packed for a mail in the temporary folder;
// its file name, empty when packing failed (strName gets the same), and
// then strWhy says which file and why.
CString strMakeConfigFilesArchive(CString& strName);
CString strMakeConfigFilesArchive(CString& strName, CString& strWhy);

class CKapDoc : public CDocument
{
    DECLARE_DYNCREATE(CKapDoc)
    DECLARE_MESSAGE_MAP()
public:
    CKapDoc();
    ~CKapDoc() override;
    void DeleteContents() override;

    // Model accessors: each answers the member itself, never a copy.
    CRChangedTrussLists* pGetChangedTrussAr();
    CRHoistLoadLineAr* pGetHoistLoadLineAr();
    CRHoistLoadLineAr* pGetHoistLoadLineAr2();
    // The second array by what it holds: the roving load lines the trusses
    // make, recreated by every model update.
    CRHoistLoadLineAr* pGetRovingLoadLineAr() { return pGetHoistLoadLineAr2(); }
    CRLoadTransferMap* pGetLoadTransferMap();
    CRPendingTrussUpdates* pGetPendingTrussUpdates();
    CRDesignLinks* pGetDesignLinks();
    CRPrintTrussData* pGetPrintTrussData();
    CRZqpOrder* pGetZqpOrder();
    CRObAr* pGetModuleLineAr();
    CRObAr* pGetRoofSectionAr();
    CRObAr* pGet3DDrawingObjectAr() { return pGet3DObjectAr(); }
    CR3DDrawingObject* pGetDefault3DDrawingObject() { return pGet3DObjectTemplate(); }
    CRPolygon* pGetDefaultPolygon() { return pGetPolygonTemplate(); }
    CRInfillSection* pGetInfillSectionDefaults();
    // Design name to the metalwork records its result file gave.
    CRZqiData<CRMetalWork>* pGetMetalWorkTable() const;
    // The records new trusses take their floor-truss and rim-joist values from.
    CRFloorTrussData* pGetFloorTrussDefaults();
    CRRimJoistData* pGetRimJoistDefaults();
    // The two lengths (depth 219.0 and spacing 600.0 at start) that new
    // floor-truss properties copy: the rim-joist defaults.
    CRRimJoistData* pGetFloorTrussLengths() { return pGetRimJoistDefaults(); }
    CRSteelBeamPlate* pGetDefaultSteelBeamPlate();
    CRQuoteTracker* pGetQuantityChanges();
    // Print kinds 1 to 4 have records of their own; any other kind gives
    // the first.
    CRPrintSettings* pGetPrintSettings(int nKind);
    // Copies the model's extent into out and answers out.
    CGRect& GetAreaRect(CGRect& out) const;
    CGRect m_rcArea;
    // One of the project's four do-not-show-again answers; an index above 2
    // (taken unsigned) is the fourth.
    int* pGetDontShowFlag(int nIndex);
    // Exact lookup in the stored text pairs; out is emptied when absent.
    bool bGetTextPair(const CString& strKey, CString& strOut) const;
    bool bIsProjectFlagSet(int nBit) const;
    void vSetProjectFlag(int nBit);

    // Values the project remembers for dialogs and commands.
    bool bGetTrussListFlag() const;
    void vSetTrussListFlag(bool bFlag);
    short nGetNogginLevel() const;
    void vSetNogginLevel(short nChoice);
    double dGetPerimeterNogginOffset() const;
    void vSetPerimeterNogginOffset(double dValue);
    short nGetPerimeterNogginType() const;
    void vSetPerimeterNogginType(short nChoice);
    int nGetLineCommandMode() const;
    void vSetLineCommandMode(int nMode);
    // Until the line command stores its own, the common settings answer.
    bool bGetLastPenFlag() const;
    void vSetLastPenFlag(bool bFlag);
    int nGetLastPenValue() const;
    void vSetLastPenValue(int nValue);
    bool bGetDesignWarningFlag() const;
    void vSetDesignWarningFlag(bool bFlag);
    bool bIsWarningOff(int nTypeIndex) const;
    void vSetWarningOff(int nTypeIndex);
    bool bGetDefaultEmitLT() const;
    void vSetDefaultEmitLT(bool bEmit);
    // Common int setting 188 is 1 while a command builds decking itself.
    bool bIsCommonFlag188Off() const;
    void vSetCommonFlag188(bool bOn);

    // Take an object out of its list by identity; nothing is deleted.
    void vRemoveDeckingBoundary(CRObject* pBoundary);
    void vRemoveDeckingComponent(CRObject* pComponent);
    virtual void vRemoveJoistSOP(CRObject* pJoistSOP);
    void vAddDeckingBoundary(CRObject* pBoundary);
    // Once only.
    void vAddDeckingComponent(CRObject* pComponent);
    // Null is not added.
    void vAddJoistSOP(CRObject* pJoistSOP);
    // Whether the object is in any object array of the model or the
    // document, or in drawing lists 1 and 2.
    bool bContainsObject(const CObject* pObject) const;

    // Format version of the project file being read or written; every
    // model class's Serialize compares it with its thresholds.
    short m_nFormatVersion = 0;
    // The structural design code the project is designed to; 4 is DN.
    short eDesignCode = 0;

    // The project-wide settings by index.
    CRCommon* pGetCommon() { return &m_common; }
    short nGetCommonInt(int nIndex) const { return m_common.nGetInt(nIndex); }
    void vSetCommonReal(int nIndex, double dValue) { m_common.vSetReal(nIndex, dValue); }

    // The selection and the selected object points; the document owns both.
    CRSelAr* pGetSelection() const { return m_pSelection; }
    void vSetSelection(CRSelAr* pSelection);
    // While the selection is a point selection, new points go into it.
    CRSelPntAr* pGetSelPntAr()
    {
        auto* pPoints = dynamic_cast<CRSelPntAr*>(m_pSelection);
        return pPoints != nullptr ? pPoints : &m_aSelPnts;
    }
    // Every window of the document shows the selection in its truss list.
    void vNotifyFrames(CRSelAr* pSelection);
    // The view (the active plan view when none is given) measures the model
    // anew; its extents become the document's area. Nothing is drawn.
    void vUpdateView(CKapView* pView = nullptr);
    // The order command's move: a load area to the start of load areas 3 or
    // the end of load areas 2, a drawing object to the head of drawing list
    // 1 or the tail of list 2, a main truss to either end of its array.
    void vChangeDrawingOrder(CRObject* pObject, bool bToBottom);
    // Each empties the selection first: everything the active plan view
    // shows on shown layers, or only its trusses and the basic trusses.
    void vSelectAllShown();
    void vSelectAllTrusses();
    // The shown main trusses a truss DXF can be imported for (member-type
    // family 0 or 8 but not subtype 4) on shown layers.
    void vSelectDxfImportTrusses();
    // Everything the model and drawing lists 1 and 2 hold, kind by kind.
    void vGetAllObjects(CObArray& aObjects);
    // What a design command works on: the selected trusses unless all are
    // asked for or none is selected, else every truss on shown layers;
    // trusses without a design file are left out either way.
    void vGetDesignedTrusses(CRTrussAr& aTrusses, bool bAll);
    // The trusses of a design command from the frame: the selection only
    // when it holds nothing but trusses; a mixed or empty selection (or all
    // asked for) gives every truss on shown layers; only those with a design
    // file.
    void vGetCommandTrusses(CRTrussAr& aTrusses, bool bAll);
    // Layer neighbours; project settings 164 (walls, trusses) and 161 (roof
    // planes) make every layer count.
    void vGetWallsForTruss(CRTruss* pTruss, CObArray& aWalls);
    void vGetWallsOnLayerOf(CRObject* pObject, CObArray& aWalls);
    // The walls of the layer, or all while storeys work together (setting 164).
    void vGetWallsOnLayer(int nLayer, CObArray& aWalls);
    void vGetTrussesOnLayerOf(CRObject* pObject, CObArray& aTrusses);
    // The trusses of the layer, or all while storeys work together (setting 164).
    void vGetTrussesOnLayer(int nLayer, CObArray& aTrusses);
    // The openings of the object's layer, or all while storeys work together
    // (setting 164): openings cut the walls and trusses of their own storey.
    void vGetOpeningsOnLayerOf(CRObject* pObject, CObArray& aOpenings);
    // Whether two objects stand on one storey: one layer, or any two while
    // storeys work together (setting 164).
    bool bOnOneStorey(CRObject* pFirst, CRObject* pSecond);
    // The trusses split into lists of one storey each, in the order their
    // storeys are first met; one list while storeys work together.
    void vSplitTrussesByStorey(const CRTrussAr& aTrusses, CGCArray<CRTrussAr>& aStoreys);
    void vGetPlanesOnLayerOf(CRObject* pObject, CObArray& aPlanes);
    // Document text lists 1 and 2, or 3 and 4 with bSecondPair.
    void vGetTextLists(CStringArray& aFirst, CStringArray& aSecond, bool bSecondPair) const;
    void vSetTextLists(const CStringArray& aFirst, const CStringArray& aSecond, bool bSecondPair);
    // Out of load areas 3, 2 and 1; nothing is deleted.
    void vRemoveLoadArea(CObject* pObject);
    // The background objects and dimension lines on the layers are deleted;
    // groups first lose their members there.
    void vDeleteBackgroundOnLayers(const CUIntArray& aLayers);
    // Both save-version values become the program's "SaveInVersion".
    void vResetSaveVersion();
    void vRebuildTimeCases();
    // Every window of the document adds the object to its list, or puts the
    // new entries in place of the old ones in both trees of its list form.
    void vShowInLists(CRObject* pObject);
    // Every frame of this document drops the object from its truss list.
    void vRemoveFromFrames(CRObject* pObject);
    // Every window of the document marks the trussmark's list entries with
    // the design state.
    void vSetListState(const CString& strMark, int nState);
    // The same for many trussmarks at once, each with its design state.
    void vSetListStates(const CStringArray& aMarks, const std::vector<int>& aStates);
    void vReplaceInListForms(const CObArray& aOld, const CObArray& aNew);
    // A project file's preview picture: its byte count and the metafile's
    // bytes. Writing on a loading archive is an archive error; reading keeps
    // the picture only while the document reads previews.
    void vWritePreview(CArchive& ar, int nKind);
    void vReadPreview(CArchive& ar, int nKind);
    void vSetCommonText(int nIndex, const CString& strValue);
    // Value 6 of real array 57; an invalid-argument error when it is short.
    void vSetJoistPageValue(double dValue);
    // -1 gives the common setting back.
    void vSetCommonInt21Override(short nValue);
    void vSetCommonInt22Override(short nValue);
    // Job texts 0 to 14; any other index is an invalid-argument error.
    void vSetJobText(int nIndex, const CString& strText);
    void vSetTemplateName(const CString& strName);
    // Imported drawings whose objects are all gone are deleted.
    void vDeleteEmptyImports();
    // Floor openings affected by the joists among the objects (about to be
    // moved, cut or deleted) lay out their trimmers again.
    void vUpdateFloorOpenings(const CObArray& aObjects);
    // How typed points are read: 0 absolute, 1 relative, 2 polar.
    short nCoordMode = 0;

    CRWallAr* pGetWallAr() { return &m_aWalls; }
    // The project's roof planes in storing order; the document owns them.
    CRRoofPlaneAr* pGetRoofPlaneAr();
    // The first base height of the first roof plane holding exactly one
    // surface, a ceiling of pitch 0, that the line meets; 0 and false when
    // none does. With an object only the planes of its storey count.
    bool bGetRoofSurfaceLevel(const CGLine& line, double& dLevel, CRObject* pStoreyOf = nullptr);
    // The surface of the first roof plane holding exactly one surface that
    // passes the test and that the line runs over; among the planes of the
    // object's storey (setting 161) when one is given.
    CRRoofSurface* pGetSingleSurfaceUnder(const CGLine& line, CRObject* pStoreyOf,
                                          bool (*pfnSurface)(const CRRoofSurface&));
    // Whether the line runs under an attic, that flat ceiling; its level out.
    bool bFindAtticPlane(const CGLine& line, double& dValue, CRObject* pStoreyOf = nullptr)
    {
        return bGetRoofSurfaceLevel(line, dValue, pStoreyOf);
    }
    // The project's wall types, owned by the document, and the one new walls
    // take (none, or one of the list).
    CRWallTypeAr* pGetWallTypeAr() { return m_pWallTypes; }
    CRWallType* pGetCurrentWallType() const { return m_pCurrentWallType; }
    void vSetCurrentWallType(CRWallType* pType) { m_pCurrentWallType = pType; }
    // A current wall type for new walls: the first one, or one the user
    // defines when the project has none; false when he declines.
    bool bEnsureWallType();
    // The type of the last wall the wall command made; none once that type
    // is no longer one of the project's.
    CRWallType* pGetLastUsedWallType() const;
    void vSetLastUsedWallType(CRWallType* pType) { m_pLastUsedWallType = pType; }
    // The print settings and forms folder of the project.
    CRProjectData* pGetProjectData() { return m_pProjectData; }
    CRFormats* pGetFormats();
    // The system folder's "lang_" file of the project's print language.
    CString strGetLanguageFile();
    CRTrussAr* pGetTrussAr() { return &m_aTrusses; }
    // The cassettes, in order; their group marks store indexes into it.
    CRObAr* pGetCassetteAr() { return &m_aCassettes; }
    // The group marks of the plan and of the cassettes; the document owns them.
    CRObAr* pGetGroupmarkAr() { return &m_aGroupmarks; }
    void vAddGroupmark(CRGroupmark* pMark);
    void vMergeGroupmarks();
    // Marks below the project's least size (int setting 71) go; the others
    // rebuild from their own trusses.
    void vUpdateGroupmarks();
    // With int setting 70 at 0 and no flag all marks go; otherwise the
    // plan's marks are brought up to date with the trusses, and with the
    // flag every cassette's with its members.
    void vRebuildGroupmarks(bool bFlag);
    void vDeleteGroupmarks();
    // The top hats of the pairs the array's trusses head leave the document
    // and are deleted; the pairs stay without a second truss.
    void vDeleteSecondTrusses(CRTrussAr& aTrusses);
    // After reading: the stored indexes of every mark become its links.
    void vResolveGroupmarkLinks();
    // The ordinary trusses followed by the basic trusses, filled again when
    // either (or the combined array itself) changed since the last call.
    // Callers read it and leave it as it is: whether a later call fills it
    // again after an edit depends on how the edit was made.
    CRTrussAr* pGetAllTrussAr();
    // The name list of the combined array, which no rebuild of the array
    // touches: a member's read-back adds its mark there, and rebuilding the
    // array for it would cost a pass over the house per member.
    CStringArray& rGetAllTrussNames() { return m_aAllTrusses.m_aNames; }
    // Refiles every truss of the combined array that is used when printing
    // under its mark and production set; a truss whose place is taken loses
    // the flag, so one truss stands for each mark and set.
    void vRebuildPrintMarkIndex();
    // After trusses were placed or cut: the trusses that depend on others
    // are put back beside them, and what refers to a truss that went goes.
    void vReplaceDependentTrusses();
    CRTruss* pFindTrussInProductionSet(const CString& strMark, short nSet);
    // Where the truss design program's files of the project live, and the
    // result file of a design name there or in a folder below it.
    CString strGetWorkFolder() const;
    // Where the design program's files of the project go: the work folder,
    // or the temporary folder while the project has none.
    CString strGetDesignFolder() const;
    CString strGetZqiPath(const CString& strName) const;
    CString strGetZqiPathIn(const CString& strName, const CString& strFolder) const;
    // A data file of the truss design program: kind 0 timber grades, 1
    // profiles, 2 profile types, 3 material; empty when there is none.
    CString strGetDataFile(int nKind) const;
    CString strFindDataFile(short nNumber, bool bProjectCopyAllowed, int nKind) const;
    // The timber list the timber width and grade choices come from.
    CString strGetTimberFile() const { return strGetDataFile(0); }
    // The steel profile lists: 3 material, 2 profile types, 1 profiles.
    CString strGetMaterialFile(int nKind) const { return strGetDataFile(nKind); }
    // Totals over the two-ply trusses' design results.
    short nGetClipsCount() const;
    void vCollectScrews(CMap<CString, LPCTSTR, int, int>& mapScrews) const;
    // The design joints read for a design name or mark; null before they are read.
    const CArray<CRZolJoint*, CRZolJoint*>* pFindZolJoint(const CString& strName) const;
    // The metalwork the design program chose for the design name; none
    // until that name's results are read.
    CArray<CRMetalWork*, CRMetalWork*>* pFindMetalWork(const CString& strName) const;
    // The metalwork labels of one designed truss (loads/ProjectMetalWork.cpp).
    void vDrawMetalWork(CDC* pDC, CRDrawContext* pContext, int nOutput, CRTruss* pTruss);
    // Reads the joints of the design name's result file afresh.
    void vReadZqiData(const CString& strName);
    // The same for a pass over many names: the trusses of the name come from
    // an index made once for the pass.
    void vReadZqiData(const CString& strName, const CRTrussesByZqpName& trussesByName);
    // Every truss of the layout finds again the trusses its metalwork sits
    // on: after a reload the old pointers name trusses that are gone.
    void vRefreshTrussMetalWork();
    // Truss design files made outside the layout join the project as
    // list-only trusses; false when the user cancelled (what came before
    // stays). One file: false for cancel, true also when it was skipped.
    bool bImportTrussFiles(const CStringArray& aPaths);
    bool bImportTrussFile(const CString& strPath, SZqpImpSettings& settings, bool& bFirst);
    // After a project is read: design states, job text links, time cases
    // and every design name's tables (app/KapDocAfterOpen.cpp).
    void vAfterOpen();
    // Brings every truss's design file of the array up to date as the
    // open does, each then reading its design's origin again; the girders
    // that lost their return go into aGirdersLost. The settings and the
    // design files are looked at once for the whole array: an edit from
    // outside meanwhile is seen by the next look. One step of the progress
    // per element.
    void vRewriteDesignFilesAsOpened(const CRTrussAr& aTrusses, CRTrussAr& aGirdersLost, CProgressBar* pProgress);
    // Brings the design file of each truss that has one up to date, then
    // reads the truss's design state; the settings and the code file are
    // looked at once for the whole array, as by the open.
    void vRewriteDesignFilesOf(const CRTrussAr& aTrusses);
    // Opened by the application's open, whose after-open is still to come:
    // the truss list leaves its fill to the after-open's last update, as a
    // fill before it would be thrown away unseen.
    bool bAfterOpenPending() const { return m_bAfterOpenPending != 0; }
    BYTE m_bAfterOpenPending = 0;
    // Ends the wait where the user is to see the house before the
    // after-open's update (a question of the open, an open that stops):
    // the views a pending after-open left unfilled are filled now.
    void vShowViewsBeforeAfterOpen();
    void vReadAllZqiData();
    void vReadTextLinks();
    // The trusses take the mark (in the letter case the project already uses
    // for it) and the member type, start again from the project's design
    // records, and may take the first truss's design files along to the new
    // mark (asked when bAskCopy); the marks they leave may lose theirs.
    // pChanged gets the trusses left on an old mark whose design now stands
    // for another hip setback: they are to be designed again.
    void vApplyTrussMark(const CObArray& aTrusses, const CString& strMark, int nTypeIndex, bool bAskCopy,
                         CObArray* pChanged = nullptr);
    // Trusses with a dormer that share a mark but lie in attic rooms of
    // other heights (0.1 or more apart at either side) get further free marks.
    void vUpdateAtticTrussMarks(const CRTrussAr& aTrusses);
    // Before their design files are written, trusses take the marks the
    // design program must tell apart (attic rooms of other heights), with
    // the document defaults and without the parts of a mark they left.
    void vPrepareTrussesForDesign(const CObArray& aTrusses);
    // With common int 354 set, hip-mono and plated-frame trusses of one
    // design name that differ in plan length or end angles get separate
    // marks, the first shape keeping its own.
    void vSplitHipMonoMarks();
    // Before a complete design: every mark's design file gets the count of
    // its multiple trusses and its gable-ladder length (app/KapDocJoints.cpp).
    void vPrepareDesignFiles();
    CRObAr* pGetMLineAr() { return &m_aMLines; }
    CRObAr* pGetRichTextAr() { return &m_aRichTexts; }
    CRObAr* pGetHelpLineAr() { return &m_aHelpLines; }
    CRSpaceAr* pGetSpaceAr() { return &m_aSpaceLines; }
    CRObAr* pGetHelpCircleAr() { return &m_aHelpCircles; }
    CRObAr* pGetBasicTrussAr() { return &m_aBasicTrusses; }
    CRObAr* pGetBraceAr() { return &m_aBraces; }
    CRProjectSignatures* pGetSignatures() { return &m_signatures; }
    // The design checksum the signatures compare with; kept in memory only.
    int m_nDesignChecksum = 0;
    afx_msg void OnSignatures();
    // "&Loose timber...": the pieces of the batched cutting bill.
    afx_msg void OnLooseTimber();
    // Background objects of the shown layers: selected for moving, deleted
    // with their layers, or made ordinary drawing objects on normal layers.
    afx_msg void OnSelectBackground();
    afx_msg void OnDeleteBackground();
    afx_msg void OnConvertBackground();
    afx_msg void OnToggleBackground();
    afx_msg void OnUpdateBackgroundCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToggleBackground(CCmdUI* pCmdUI);
    afx_msg void OnSaveDxf();
    // The file name the DXF save offers: the plain title, lower case, ".dxf".
    CString strGetDxfSaveName() const;
    afx_msg void OnUpdateSignatures(CCmdUI* pCmdUI);
    // The project's bracing defaults, held by the model record.
    CRBraceSettings* pGetBraceSettings() const;
    // The batten record of a covering kind (0..3); none outside them.
    CRBattenData* pGetBattenData(int nKind) const;
    CRObAr* pGetOpeningAr() { return &m_aOpenings; }
    // The 3D drawing objects, and the template whose settings new ones take.
    CRObAr* pGet3DObjectAr() { return &m_a3DObjects; }
    CR3DDrawingObject* pGet3DObjectTemplate() { return m_p3DTemplate; }
    // Rebuilds every 3D drawing object's footprint and its clash points with
    // the document's trusses.
    void vUpdate3DObjectClashes();
    CRDrawingObList* pGetDrawingList(int nList) { return nList == 0 ? &m_lstDrawing : &m_lstDrawing2; }
    // The polygon whose style new polygons take.
    CRPolygon* pGetPolygonTemplate() { return m_pPolygonTemplate; }
    CRSectionSettings* pGetSectionSettings() { return m_pSectionSettings; }
    // The cassette orientation symbol: size in millimetres and colour.
    int m_nCassetteSymbolSize = 0;
    COLORREF m_crCassetteSymbol = 0;

    // The project's module-line settings, its defaults for load lines and
    // roving loads, and the default load area new areas copy; each is made
    // with its built-in values on first use.
    CRModuleLineSettings* pGetModuleLineSettings();
    CRHoistLoadDefaults* pGetHoistLoadData();
    CRRovingLoadDefaults* pGetRovingLoadData();
    CRLoadArea* pGetLoadAreaTemplate();
    CRLoadArea* pGetDefaultLoadArea() { return pGetLoadAreaTemplate(); }
    // The inputs of the wind calculators, made with their defaults on first use.
    CRWindInput* pGetWindInput();

    CRUndoManager* pGetUndoManager() { return m_pUndoManager; }
    void vClearUndo();
    // Called before an edit changes the model, and again when the user
    // cancels that edit; the two always come in pairs.
    void vStoreUndoStep(UINT nCmdId, int nFlags = 0);
    void vDiscardUndoStep();

    // Oversized objects found while adding or reading; the user decides on them.
    void vAddInvalidObject(CRObject* pObject) { bAddUnique(m_aInvalidObjects, pObject); }
    // While a file older than format 239 is read: its separate line section,
    // into which line references of that format index.
    CRLineAr* m_pOldLineTable = nullptr;
    CRObAr* pGetInvalidObjects() { return &m_aInvalidObjects; }

    // Adds a new object while a plan view is active: kind 0 to the first
    // drawing list, kinds 1 and 2 to the drawing-object list. Oversized
    // measurable objects are listed as invalid first.
    void vAddObject(CRObject* pObject, int nListKind);
    // Files the object into the document's lists by kind as vAddObject
    // does, whatever view is active: for objects that belong to this
    // document whether or not a window shows it yet.
    void vFileObject(CRObject* pObject, int nListKind);
    // Takes the object out of the imported-object group that holds it.
    void vRemoveFromDrawingList(CRObject* pObject);
    // While a plan view is active: out of its group, then out of the
    // drawing-object list or, when it is not there, the first list.
    void vRemoveDrawingObject(CRObject* pObject);

    // Drawing passes, one per kind of model content. Each hands the output
    // kind and the draw kind to every object it draws; the order in which a
    // caller runs them decides which content lies on top. Objects whose
    // draw-suppression flag is set are skipped, except where said.
    void vDrawViewPorts(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    // Suppressed objects too; they get the output kind raised by 100.
    void vDrawBackground(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawLoadAreaList3(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawDrawingList1(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawDrawingList2(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawDrawingLists(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawPlywoodBraces(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawBraces(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawWalls(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawTrusses(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    // The loop of vDrawTrusses over any truss array.
    void vDrawTrussesIn(const CRTrussAr& aTrusses, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawConstructionLines(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawPlanes(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawTexts(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawRichTexts(CDC* pDC, CRDrawContext* pContext, int nOutput);
    // The list, text and rich-text passes over objects the document does not
    // list itself, such as the members of a group.
    void vDrawListPass(const CObArray& aObjects, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawTextPass(const CObArray& aTexts, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawRichTextPass(const CObArray& aTexts, CDC* pDC, CRDrawContext* pContext, int nOutput);
    void vDrawDimensionLines(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawOpenings(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawCassettes(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    // The passes of the measure lines, braces and cassettes over a chosen
    // list of objects instead of the document's own.
    void vDrawMLinesIn(const CObArray& aLines, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawPlywoodBracesIn(const CObArray& aBraces, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawBracesIn(const CObArray& aBraces, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawCassettesIn(const CObArray& aCassettes, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    // Decking areas and decking sheets of the given lists, each kind while
    // its display flag is on.
    void vDrawDeckingIn(const CObArray& aAreas, const CObArray& aSheets, CDC* pDC, CRDrawContext* pContext, int nOutput,
                        int nKind);
    void vDrawGroupmarks(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawLoadAreaList2(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawTimeCase(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawDeckingBoundaries(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawDeckingComponents(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawJoistSOPs(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    void vDrawSelection(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind);
    // Deletes the document's own viewports and empties their list.
    void vDeleteViewPorts();

    // The plan as DXF (version code for the writer; with a clip rectangle
    // only what lies inside) and as an enhanced metafile, kept in memory or
    // written to the file; both need a plan view of the document in a
    // project window and write nothing without one (KapDocDxf.cpp).
    void vExportDxf(const CString& strPath, int nVersion, const CGRect* pClip);
    // The passes of the whole layout's DXF drawing, in their order.
    void vDrawDxfPasses(CDC* pDC, CRDrawContext* pContext);
    HENHMETAFILE hExportMetafile(bool bToFile, const CString& strPath, bool bPicture, int nPictureKind);
    // One cassette with its members, braces and dimension lines, as a
    // workshop drawing of its own (app/KapDocDxf.cpp).
    void vExportCassetteDxf(CRCassette* pCassette, const CString& strPath, int nVersion);
    // The side profiles of the metal-web joists of a list, one per mark,
    // stacked downwards from below the start point.
    void vDrawJoistProfiles(CDC* pDC, CRDrawContext* pContext, const CObArray& aTrusses, const CObArray& aBraces,
                            const CGPoint& ptStart);
    // The information text of the cassettes as a rich text at the point.
    void vDrawCassetteInfoText(const CObArray& aCassettes, const CGPoint& ptAt, CDC* pDC, CRDrawContext* pContext);
    // The design picture of the truss the frame's list starts with; nothing
    // when that truss has no design.
    void vDrawFirstListedTrussPicture(CDC* pDC, CKapView* pView);
    void vExportMetafileFile(const CString& strPath);
    // The layer the DXF primitives write to, from a string of the table.
    void vSetDxfLayerName(UINT nStringId);
    CString m_strDxfLayer;
    // Set when the project was opened from a viewer package: the windows
    // enable their display commands only then.
    BYTE bViewerFile = 0;

    // The viewer package (ViewerPackage.cpp); the export asks the options
    // first.
    void vExportViewerPackage(const CString& strPath);
    // A package is made whole or not at all: the old one at the path stays
    // as it was until the new one holds the project, every design file and
    // every file it is meant to carry. A failure is reported with the file
    // and the system's reason; the document stays modified and keeps its
    // own path.
    void vWriteViewerPackage(const CString& strPath, bool bBackground, bool bLayerEditing,
                             const CString& strPdfFolder);
    // The same, true when the package was made (a sheet file or bitmap
    // missing from this installation is reported and the package made
    // without it).
    bool bWriteViewerPackage(const CString& strPath, bool bBackground, bool bLayerEditing,
                             const CString& strPdfFolder);
    // The package a save leaves at a project's path: the project as it is,
    // with its own background and layer-editing choices and no PDF files.
    bool bWriteViewerPackage(const CString& strPath);
    // The PDF files of the main trusses' design names (else marks) in the
    // folder, lower case and once each; the counters may be none.
    void vGetTrussPdfFiles(const CString& strFolder, CStringArray& aFiles, int* pnFound, int* pnDesigned);
    // The steps of a package write; the first failure is kept in the run.
    void vBuildViewerPackage(kvviewerpkg::CRPackageRun& run, bool bBackground, bool bLayerEditing,
                             const CString& strPdfFolder);

    // Send mail (KapDocMail.cpp): the package the mail dialog asked for,
    // handed to the desktop's mail program.
    void OnSendMail();
    void OnUpdateSendMail(CCmdUI* pCmdUI);
    void vMailProjectPackage(int nFlags);
    void vMailViewerPackage(int nFlags, bool bBackground, bool bLayerEditing, bool bViewerLink, CString strPdfFolder);
    void vMailThroughDesignProgram(int nFlags);

    // The background drawing list and the background's dimension lines.
    CRDrawingObList* pGetBackgroundList() { return &m_lstDrawing3; }
    CRObAr* pGetBackgroundMLineAr() { return &m_aMLines2; }
    CRObAr* pGetTextAr() { return &m_aTexts; }
    // Load areas 1 hold those of 3 followed by those of 2.
    CRObAr* pGetLoadAreaAr() { return &m_aLoadAreas1; }
    CRObAr* pGetLoadAreaAr2() { return &m_aLoadAreas2; }
    CRObAr* pGetLoadAreaAr3() { return &m_aLoadAreas3; }
    CRObAr* pGetPlaneAr() { return &m_aPlanes; }
    CRObAr* pGetViewPortAr() { return &m_aViewPorts; }
    CRObAr* pGetDocViewPortAr() { return &m_aDocViewPorts; }
    CRObAr* pGetDeckingBoundaryAr() { return &m_aDeckingBoundaries; }
    CRObAr* pGetDeckingComponentAr() { return &m_aDeckingComponents; }
    // The templates new decking areas and drawn sheets take their settings
    // from, and the record of the sheets' marks; made on first use.
    CRDeckingBoundary* pGetDefaultDeckingBoundary();
    CRDeckingComponent* pGetDefaultDeckingComponent();
    CRComponentNames* pGetComponentNames();
    // Every sheet whose mark is listed takes its new mark.
    void vRenameDeckingComponents(const std::map<CString, CString>& mapOldToNew);
    // The settings section's decking templates (from 501) and mark record (from 507).
    void vSerializeDeckingDefaults(CArchive& ar);
    // The template new cassettes copy, the sheet settings new cassettes'
    // paper spaces take, and the cassette view settings; made on first use.
    CRCassette* pGetDefaultCassette();
    CCassettePaperSpaceSettings* pGetCassettePaperSpaceSettings();
    CCassettePaperSpaceSettings* pGetCassetteSettings() { return pGetCassettePaperSpaceSettings(); }
    CRCassetteViewSettings* pGetCassetteViewSettings();
    CCassetteAncillaries* pGetCassetteAncillaries();
    // From format 530: per cassette the index of its decking area (-1: none).
    void vSerializeCassetteBoundaries(CArchive& ar);
    // A changed truss or brace finds its cassette again, asking the user
    // when it no longer fits the one it was in.
    void vUpdateCassettesFor(CObject* pObject);
    // The same, only while the process-wide cassette update is on.
    void vCassettesChangedFor(CObject* pObject);
    static void vSetCassetteUpdate(bool bOn);
    static bool bCassetteUpdateOn();
    CRObAr* pGetJoistSOPAr() { return &m_aJoistSOPs; }
    // The time cases and the current one, counted from 1 (0: none).
    CRTimeCaseAr* pGetTimeCaseAr() { return &m_aTimeCases; }
    int m_nCurrentTimeCase = 0;

    // Adding, selecting, ordering and deleting objects.
    void vAddBackgroundObject(CRObject* pObject);
    void vAddBackgroundDimensionLine(CRObject* pLine);
    void vAddLoadArea(CRObject* pArea);
    bool bRemoveBackgroundGroup(CRObject* pGroup);
    void vDeleteObjects(const CObArray& aObjects);
    // A main truss goes to the front of the main truss array (bFront) or to its end.
    void vMoveObject(CRObject* pObject, bool bFront);
    bool bIsInDeleteList(const CObject* pObject) const;
    // For each deleted main truss the first surviving main truss of its
    // member type sharing its design file (names without case), or none.
    void vFindReplacementTrusses(const CRTrussAr& aDeleted, CRTrussAr& aReplacements);
    static void vCollectDrawingList(CObArray& aTarget, const CRDrawingObList& list, bool bModuleLines,
                                    bool b3DObjects);
    static void vCollectList(CObArray& aTarget, const CRDrawingObList& list);
    // From the last to the first, deleting each non-null one.
    static void vDeleteAll(CObArray& aObjects);
    void vMoveToBackground(const CObArray& aObjects);
    void vMoveToNormalLayer(CRObject* pObject, CRLayers& layers, CUIntArray& aOldLayers);
    bool bIsFirstInOrder(CRObject* pObject);
    bool bIsLastInOrder(CRObject* pObject);
    // The trusses that the truss list groups with the truss, in order.
    void vGetTrussRow(CRTruss* pTruss, CRTrussAr& aRow);

    // The project's user line types; the document owns them.
    CRLineTypeAr* pGetLineTypeAr() { return m_pLineTypes; }
    // The project's pricing entries, from the program's defaults for a new project.
    CRPricingDefaults* pGetPricing() { return m_pPricing; }
    // The three pattern lengths of a line type; untouched outside the table.
    void GetLineTypeDashes(int nIndex, double& d1, double& d2, double& d3) const;

    CRSnapMode* pGetSnapMode() { return &m_snapMode; }
    CRPickMode* pGetPickMode() { return &m_pickMode; }
    CRLayoutGrid* pGetLayoutGrid() { return &m_layoutGrid; }
    CRLayers* pGetLayers() { return &m_layers; }
    // The units the project's loads are shown and typed in.
    CRUnit* pGetUnit() const { return m_pUnit; }
    // The project's default dead-load and bracing records.
    CRDeadLoad* pGetDeadLoad() { return &m_DeadLoad; }
    CRBracing* pGetBracing() { return &m_Bracing; }

    // The project file's name without folder and extension.
    CString strGetFileTitle() const;
    // The stored job folder when there is one (a project opened from a
    // viewer package lives in its unpacking folder); else the upper-cased
    // folder of a .kqp, .kqv or .$$$ project path, without the closing "\";
    // else empty.
    CString strGetJobFolder() const;
    CString m_strJobFolder;
    // The job folder of a project opened from a viewer package, else the
    // program folder: the pictures of the 3D view come from there.
    CString strGetExeFolder() const;
    // The same folder ending in "\", ready for a picture's file name.
    CString strGetTextureFolder() const;

    // The folder of the system data files: the package folder of a project
    // opened from a viewer package, else the "System" program setting.
    CString strGetSystemFolder() const;
    // "code_<code>.int" in the system folder.
    CString strGetCodeFile() const;
    // The project's design code from now on, with its code file held in the
    // profile cache; a new code also gives every load area the load cases
    // of the new code, with zero loads.
    void vSetDesignCode(int nDesignCode);
    // "notes_<language>.int" and "notes2<language>.int" of the "System"
    // program setting: notes never come from a package.
    CString strGetNotesFile() const;
    CString strGetNotes2File() const;
    // The form file the print settings hold for a print type, in the system
    // folder unless it names its own drive.
    CString strGetPrintFramePath(int nPrintType) const;
    // [General] "Currency" of the design program's project file.
    CString strGetCurrency();
    // The truss's own design file once it holds a depth, else its mark's
    // file when that one does, else its own again.
    CString strGetTrussDesignPath(const CRTruss* pTruss);
    // The title without the design-code suffix the window shows.
    CString strGetPlainTitle() const;
    static CString strGetCodeSuffix(int nDesignCode);
    static CString strGetOutputPathPattern(bool bViewer);
    // [PDF] "OutputPath" with a closing "\", and for an output (nPrint 0 or
    // more) the prefix and its file name; "%f" and a lone "%" become the
    // file title, "%p" the job folder, "%s" the paper name of the paper
    // code (nothing without one), "*" goes.
    CString strGetPdfOutputPath(int nPrint, int nSheet, const int* pnPaperCode);
    // [General] "Depth" of a design-program file is not empty.
    static bool bDepthSet(const CString& strFile);
    // Both text files read, line by line, alike.
    static bool bSameTextFiles(const CString& strFileA, const CString& strFileB);
    // Every temporary data file of the truss is there and not empty.
    bool bTempDataFilesPresent(const CRTruss* pTruss);

    // The marks beside a project file that tell other users it is in use.
    // The document holds the secondary mark open from lock to unlock.
    void vLockProjectFile(const CString& strProjectPath);
    void vUnlockProjectFile(const CString& strProjectPath);
    bool bHoldsProjectLock() const { return m_pSecondaryLock != nullptr; }
    // Both marks for a project that the local cache takes over; written and
    // closed at once.
    static void vWriteLockFiles(const CString& strProjectPath);
    // [General] "CacheSourceFile" of the project's design project file: the
    // source a project opened through the local cache came from (empty for
    // any other project).
    CString strGetCacheSourceFile() const;
    void vSetCacheSourceFile(const CString& strSourcePath);
    // The document's half of a new project from a template: the folder made,
    // the template read, the project named, marked changed and locked.
    bool bNewFromTemplate(const CString& strProjectPath, const CString& strTemplatePath);

    // The common settings of the project, read through the document.
    BYTE bGetCommonFlag(int nIndex) const;
    double dGetCommonReal(int nIndex) const;
    CString strGetCommonText(int nIndex) const;
    // Int setting 245 at 1: the generating commands stay disabled.
    bool bIsRestricted() const;
    // Floor mode is what restricts a project.
    bool bIsFloorMode() const { return bIsRestricted(); }
    // The value arrays the wall, plane and joist or gable macros keep per
    // index; asking past the end appends empty arrays up to the index, a
    // negative index gives none.
    CRPrimitiveTypeAr<double>* pGetWallMacroValues(int nIndex);
    CRPrimitiveTypeAr<double>* pGetPlaneMacroValues(int nIndex);
    CRPrimitiveTypeAr<double>* pGetRealArray(int nIndex);
    // Value 6 of real array 57; an invalid-argument error when it is short.
    double dGetJoistValue();
    // The default level of metal-web joists: the same value, 0 while the
    // project holds none yet.
    double dGetJoistDefaultLevel();
    // A member drawn over a single flat roof surface takes its level as the
    // member's fixed level; false when it lies over none (or is a dormer).
    bool bSetLevelFromSurface(CRTruss* pTruss);
    // A truss that carries no dormer and under which bGetRoofSurfaceLevel
    // finds a level takes it as the fixed level of its inner supports;
    // false, and nothing stored, when there is none.
    bool bSetTrussRoofLevel(CRTruss* pTruss);
    // The print settings' fixed denominator, or with the automatic scale on
    // the first one of the program's list at which the world rectangle fits
    // the device rectangle, which the print settings then keep.
    double dGetFixedPrintScale() const;
    double dGetPrintScale(double dUnitFactor, const CGRect& rcWorld, const CRect& rcDevice);
    // No walls, roof planes, trusses or basic trusses.
    bool bIsModelEmpty();
    // The points of a point selection; an object selection has none.
    int nGetSelectedPointCount() const;
    // The child frames that show this document.
    int nCountFrames() const;

    // Common settings 21 and 22 as the project overrides them (-1: no override).
    short nGetCommonInt21() const;
    short nGetCommonInt22() const;
    bool bUseLayers() const;
    bool bDesignWasDeleted() const;
    // While a project file is being read.
    bool bIsSerializing() const;
    CString strGetTemplateName() const;
    CRNotesAr* pGetNotesAr();
    // Each call hands out the next truss identifier, the first being 1.
    int nNextTrussId();
    // Something in the background drawing list or its dimension lines.
    bool bHasBackground() const;
    bool bHasTimeCases() const;
    // The indexes of the time cases that load the truss.
    void vGetTimeCasesOfTruss(CRTimeCaseAr& aCases, CRTruss* pTruss, CUIntArray& aIndexes);
    // Each main truss takes the time cases that load it; a designed truss
    // whose set changed sends its mark back to design.
    void vReconcileTimeCases();
    int nGetTimeCase() const;
    void vStepTimeCase(int nDelta);
    // 0 and 1 go back and on by a tenth of the time cases, 2 to none, 3 to
    // the last; other kinds do nothing.
    void vJumpTimeCase(int nKind);
    // What uses the layer: on a background layer the background objects and
    // dimension lines, else every other kind of model content.
    int nCountObjectsOnLayer(int nLayer);
    // Whether the project is archived again as it closes: by the archive
    // setting, asked when it says so, for a request without a flag or a
    // project linked to an archive or marked for archiving.
    bool bAskRearchive(bool bRequest, const CString& strText);
    // The project's archive link: opened from or archived to an archive, a
    // new project to archive when closed, and the archive's path.
    BYTE bArchiveLinked = 0;
    BYTE bAutoArchiveNew = 0;
    CString strArchivePath;
    // Links the project to the archive it is written back to when closed.
    void vSetArchiveLink(const CString& strPath);
    // The folder an archive of this project packs: the folder of its viewer
    // package when that folder is the project's own (named after it, or
    // unpacked from its linked archive), else the job folder.
    CString strGetArchiveSourceFolder() const;
    // "Save as archive file": saves, then packs the project folder into the
    // linked archive, a new linked one or a separate copy.
    enum { ID_FILE_SAVE_ARCHIVE = 3112, ID_FILE_SAVE_UPLOAD = 33311 };
    afx_msg void OnFileSaveArchive();
    // "Save and upload": saves a project of the local cache and pushes it
    // back to its source.
    afx_msg void OnFileSaveUpload();
    // Copies a project of the local cache back to its source; when closing,
    // the cached copy goes once the copy arrived. True only when it did;
    // pbUploaded tells whether a push was tried.
    bool bPushCachedProject(bool bClosing, bool* pbUploaded);
    // Copied from the main frame's local-cache switch when the project is
    // opened: only such a project is pushed back.
    BYTE m_bOpenedInMainFrame = 0;
    BYTE m_bChangedSinceOpen = 0;
    // Set when a truss macro rebuilt its roof around a return span; the
    // next save has taken those trusses in.
    BYTE m_bReturnTrussesAdded = 0;
    // 0 for a project opened read-only.
    BYTE m_bWritable = 1;
    // Whether a push copies: "Save and upload" sets it, a read-only copy of
    // an archive clears it.
    BYTE m_bLocalCache = 1;

    // Fill colours of roof surfaces, ceilings and decking in the 3D view.
    COLORREF m_crRoofFill = RGB(0, 0, 255);
    COLORREF m_crCeilingFill = RGB(128, 0, 64);
    COLORREF m_crDeckingFill = RGB(255, 255, 0);
    // The colour the 3D view shows selected objects in.
    COLORREF m_crHighlight3D = RGB(255, 0, 0);

    // The kit identifier the program was started with ("kitID=" on the
    // command line); empty for projects opened any other way.
    void vSetKitId(const CString& strKitId) { m_strKitId = strKitId; }
    const CString& strGetKitId() const { return m_strKitId; }

    // Whether the object is an element of one of the arrays or drawing lists.
    bool bHasObject(const CObject* pObject) const;
    // Whether the project holds no model or drawing object at all.
    bool bIsEmpty() const;

    // The program version whose file format this project is saved in (0 =
    // the current one); the program-wide setting reaches every open project.
    int nGetSaveInVersion() const { return m_nSaveInVersion; }
    void vUpdateSaveInVersion(int nVersionId);
    // Every document that exists, in the order they were made.
    static const std::vector<CKapDoc*>& aGetOpenDocuments();

    // The model update after edits: the stage bits select the stages, 2047
    // runs every one. While a main window has layout auto-update off
    // only the load links to removed trusses are dropped.
    void vUpdateModel(int nBits);
    // A truss that had load-transfer data went: the trusses it exchanged
    // loads with drop their links to it at the next model update.
    void vQueueLoadLinkRemoval(const CRTruss* pRemoved, const CObArray& aTakers);
    INT_PTR nGetPendingLoadLinkRemovals() const { return INT_PTR(m_aPendingLoadLinkRemovals.size()); }
    // Each queued removal reaches the trusses that are still in the project;
    // the queue is empty afterwards.
    void vRemovePendingLoadLinks();
    void vDiscardPendingLoadLinks() { m_aPendingLoadLinkRemovals.clear(); }
    // The drawn load lines map onto the trusses, and the trusses' roving
    // load lines are made anew.
    void vUpdateHoistLoads();
    // The roving load lines made afresh from the main trusses.
    void vRemakeRovingLoadLines();
    // A design name used both on the plan and in the truss list is renamed
    // in the truss list, and the user is told.
    void vResolvePlanListMarkClashes();
    // Wall-plate straps of the given walls are made again over the trusses
    // of the shown layers.
    void vUpdateWallPlateStraps(const CObArray& aWalls);
    // The developer dump of one trace category to a trace target; target 4
    // writes the lines of a single dump to the project's ".uts" file.
    void vDumpModel(int nTarget, int nCategory);
    // The whole model as a design script (an import file); a file that
    // cannot be created throws the file exception.
    void vExportDesignScript(const CString& strPath);
    // The objects of drawing lists 1 and 2, in list order.
    void vGetDrawingObjects(CObArray& aObjects);
    void vUpdate3DDrawingObjects();
    // Group marks of the plan (int setting 70) and, with the flag, of the cassettes.
    void vUpdateGroupMarks(bool bWithCassettes);
    // pOwner: the cassette the marks belong to, none for the plan.
    void vUpdateGroupMarksFor(CRTrussAr& aTrusses, CRObject* pOwner);
    void vGetUngroupedTrusses(const CRTrussAr& aTrusses, CRTrussAr& aResult, CRObject* pOwner);
    void vFinishGroupMarks(CRObject* pOwner);
    // Load areas 1 become those of 3 followed by those of 2, and each updates.
    void vUpdateLoadAreas();
    void vUpdateStrongbacks();
    // Braces follow the joints of the trusses they are linked to.
    void vUpdateBraces();
    // The loads every drawn load line puts on the trusses, by runs of one mark.
    void vRebuildLoadLineData();
    // The drawn load lines map themselves onto the main trusses, run by run.
    void vMapLoadLinesOnTrusses();
    // Each main truss compares what the load lines give it with what they gave.
    void vRefreshTrussHoistLoads();
    void vUpdateTrusses(int nMode);
    // The selected decking components, or all of the project when none is
    // selected; the array is emptied first.
    void vGetDeckingComponentsToUse(CObArray& aResult);
    void vUpdateDeckingComponents();
    // Selects the current time case, counted from 1 (0: none): a negative
    // index is the last, one past the count none. A change redraws the views
    // and shows the time case in the status line.
    void vSetTimeCase(int nIndex);
    // Set while a job of the truss design program runs for this project: the
    // update then leaves the roof planes alone.
    BYTE m_bAutoDesignJob = 0;
    // Set after an automatic design run: the model update then warns of
    // trusses lying on each other and starts the walk that resolves them.
    BYTE m_bOverlapCheck = 0;
    // Set by a truss macro that placed trusses: the next overlap warnings
    // test all main trusses against each other, whatever their marks, since
    // the macro's new trusses may lie on trusses of any mark. The update
    // clears it.
    BYTE m_bTrussMacroPlaced = 0;
    // The pairs of main trusses that lie on each other go to the resolving
    // walk, queued at the main frame.
    void vFindOverlappingTrusses();
    // Trusses of one mark that lie on each other are reported, each pair once.
    void vWarnOverlappingTrusses();
    // Every second truss of a pair follows its first truss again.
    void vUpdateTrussPairs();
    // Set when an automation run of the truss design program ended, cleared
    // when the next one starts.
    BYTE m_bDesignRunFinished = 0;
    // A run the main frame holds is a running job of this project for the
    // model update as well; its end brings the trusses back into line.
    void vPrepareDesignRun();
    void vFinishDesignRun();
    // The running job replaced (the previous one is deleted); none ends it.
    void vSetAutoDesign(class CRZolAutoNew* pJob);
    class CRZolAutoNew* m_pAutoDesign = nullptr;
    // The design request last sent for this project, kept until the next
    // one replaces it (the previous one is deleted) or the design ends.
    void vSetDesignRun(class CRZolDesignRun* pRun);
    class CRZolDesignRun* m_pDesignRun = nullptr;
    // The living space of the attic trusses, made when it is first asked
    // for after a model update; the document owns it.
    class CRAtticRoomspace* pGetAtticRoomSpace();
    void vDropAtticRoomspace();
    class CRAtticRoomspace* m_pAtticRoomspace = nullptr;
    // Set while the later stages of a model update run.
    bool bIsUpdateRunning() const { return m_bUpdateRunning != 0; }
    // The design code's gable-wind switch as the running update read it.
    BYTE m_bCachedGableWind = 0;
    // On a change between design codes of the FO and MP families: the load
    // records of the given areas, matched by kind, give their values to the
    // project's areas; false when the code or the number of areas does not fit.
    bool bCopyLoadValues(const CObArray& aAreas);
    // The option and the list entry an output-option dialog preselects.
    bool bGetOptionFlag() const;
    int nGetOptionItem() const;
    // The beam macros are on for the design code and the project is a
    // macro project (common setting 58 is 91).
    bool bIsMacroProject();
    // The frame of the document's first view; none without views.
    static class CKapChildFrame* pGetFirstFrame(CDocument* pDoc);
    // The imported drawing whose objects hold the group; none when none does.
    class CImportedObject* pFindImportedObjectOf(const CRObject* pGroup);
    // The objects being deleted leave the selected panel of the active view.
    void vDropDeletedFromPanel();
    // Every 3D viewport forgets its cached view.
    void vRefresh3DViewPorts();
    // Offers to drop the invalid objects; answered No, they leave the model.
    void vAskIncludeInvalidObjects();
    // Every rich text lays itself out again for the active view.
    void vRerenderRichTexts();
    // The plan distance between the extent starts of two parallel trusses;
    // the largest double when they are not parallel.
    double dTrussDistance(CRTruss* pFirst, CRTruss* pSecond);
    CGLine& GetTrussSideLine(CGLine& result, CRTruss* pTruss);
    CGLine& GetTrussCentreLine(CGLine& result, CRTruss* pTruss);
    CKapView* pGetFirstKapView();
    // Plan views draw the unselected objects at once; other views refresh later.
    void vDrawObjectsNow(const CObArray& aObjects);
    // Plan views zoom to the objects and draw them highlighted.
    void vShowObjects(const CObArray& aObjects);
    // Plan views draw the trusses highlighted where they are, and then
    // normally again (designlink/AutoJobFrame.cpp).
    void vHighlightTrusses(const CObArray& aTrusses);
    void vUnhighlightTrusses(const CObArray& aTrusses);
    // A new mark for the owner as many times as the array had trusses.
    void vMakeGroupMarks(CRTrussAr& aTrusses, CRObject* pOwner);

    // Job texts 0 to 3 are Text 1 to 4, 4 the job number; empty beyond the
    // first 15 or past the list.
    CString strGetJobText(int nIndex) const;
    CStringArray m_asString;
    // While the variable-set name is not empty, the text pairs override some
    // text variables (names compared with case).
    CString m_strVariableSet;

    // The project file ".kqp" and the template ".kqt" (KapDocSerialize*.cpp).
    void Serialize(CArchive& ar) override;
    // Whether the last Serialize failed: it reports the failure itself, and
    // whoever opens or packs the file must not go on as if it had worked.
    bool bSerializeFailed() const { return m_bSerializeFailed; }
    void vSerializeProject(CArchive& ar);
    void vSerializeTemplate(CArchive& ar);
    // With bDesignCodeOnly the section ends after the design code.
    void vSerializeProjectSettings(CArchive& ar, bool bDesignCodeOnly);
    // The macro dialogs' remembered values (app/KapDocMacroRecords.cpp).
    void vSerializeMacroRecords(CArchive& ar);
    void vResetMacroRecords();
    void vSerializeBody(CArchive& ar);
    // The template's job texts 0 to 11 as a map of number to text.
    void vSerializeJobTexts(CArchive& ar);
    // Records only old templates carry; a failure there loses nothing else.
    void vSerializeTemplateTail(CArchive& ar);
    // nMode 1 writes the template, any other reads it.
    void vLoadSaveTemplate(const CString& strPath, int nMode);
    // The program version and the time of the save in the design program's
    // project file.
    void vStampDesignProject();
    // Logs the exception (when one is given), deletes it and tells the user;
    // after a failed read what was read is made usable.
    void vReportArchiveError(CArchive& ar, CException* pException);
    // Set once the undo manager has stored a step of this document.
    int m_bStepStored = 0;
    // Cleared while a command holds roof planes it has not finished.
    BYTE m_bUndoEnabled = 1;
    enum { ID_EDIT_UNDO_STEP = 32834, ID_EDIT_REDO_STEP = 32835 };
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // What depends on the model after an undo step reloaded it.
    void vRefreshAfterUndoStep();
    // Every truss reads its design state from its design file again and the
    // views follow; after automatic load transfer was switched off. nFlags
    // is kept for callers and is 0.
    void vRefreshTrusses(int nFlags);
    // The format as read (before 140 and 588 are mapped to the formats
    // they share their fields with).
    short m_nFormatRead = 0;
    // 1: the project reader-writer, 0: the template one.
    BYTE m_bProjectReader = 1;
    bool m_bSerializeFailed = false;
    // 0 leaves the preview pictures, the background list and its dimension
    // lines out of the file (undo snapshots).
    int m_nStorePreviews = 1;
    // 1 reads up to the design code, any other non-zero value the settings
    // but no body.
    int m_nPreviewMode = 0;
    // No messages and no error reports; the read stops after the job texts.
    int m_bQuiet = 0;
    // The head of the file with the two preview pictures, which only a
    // preview read keeps; made on first use.
    CRProjectFileHead* pGetFileHead();
    int m_nPrintOffsetX = 0;
    int m_nPrintOffsetY = 0;
    // 1000: millimetres, 1: metres.
    short m_nDisplayUnit = 1000;
    // Document text lists 1 to 4.
    CStringArray m_asDocText[4];
    CStringArray m_asDisplayTexts;
    int m_nDisplayValue = 2;
    int m_anDisplayValues[2] = {100, 0};
    // Text pairs stored with the project, in key order.
    std::map<CString, CString> m_mapTextPairs;
    CRObAr* pGetDetailAr() { return &m_aDetails; }
    CRDocAsDetail* pGetDocAsDetail() const;
    void vAddDetail(CRDetail* pDetail);
    void vDeleteDetails();
    // Every detail of the print preview onto the page.
    void vDrawDetails(CDC* pDC, CRDrawContext* pContext, int nOutput);
    // The first detail whose frame holds the page point.
    CRDetail* pFindDetailAt(POINT pt);
    // After a window's layer sheet: every detail and the document's own
    // takes the project's layers over, a layer it lost replaced by the
    // window's current layer.
    void vApplyLayerChoice(int nReplaceLayer);
    CRBookmarkAr* pGetBookmarkAr() { return &m_aBookmarks; }
    CRPieceAr* pGetPieceAr() { return &m_aPieces; }
    // The pick-list print settings, kept in the model record.
    CRPlmSettingsData* pGetPlmSettings();
    CRPlmSettingsData* pGetPlmData() { return pGetPlmSettings(); }
    // The order and the excluded marks of the batched production drawings;
    // valley sets keep a pair of their own.
    void vGetProductionLists(CStringArray& aOrder, CStringArray& aExcluded, BOOL bValleys);
    void vSetProductionLists(const CStringArray& aOrder, const CStringArray& aExcluded, BOOL bValleys);
    void vSetProductionOrder(const CStringArray& aOrder, const CStringArray& aExcluded, BOOL bValleys);
    // The production-set choice the list print dialogs share.
    void vSetUseProductionSet(BOOL bUse) { m_bUseProductionSet = bUse != FALSE; }
    void vSetProductionSet(int nSet) { m_nChosenProductionSet = nSet; }
    bool bGetProductionSetChosen() const { return m_bUseProductionSet; }
    int nGetChosenProductionSet() const { return m_nChosenProductionSet; }
    CRObAr* pGetQuoTrussAr() { return &m_aQuoTrusses; }
    CRObAr* pGetQuoRoofAr() { return &m_aQuoRoofs; }
    CRPrintingTypeAr* pGetPrintingTypeAr() { return &m_aPrintingTypes; }
    // The print wizard's rows, stored with the project.
    CRPrintingTypeAr* pGetPrintingTypes() { return &m_aPrintingTypes; }
    // The revision table of the title block: one text per row with its three
    // cells joined by "||", numbered 0 not at all, 1 "1, 2, 3", 2 "A, B, C".
    CStringArray m_aRevisionRows;
    bool m_bUseProductionSet = false;
    int m_nChosenProductionSet = 1;
    int m_nRevisionNumbering = 0;
    CRObAr* pGetImportedObjectAr() { return &m_aImportedObjects; }
    // The project's default live-load and timber-size records.
    CRLiveLoad* pGetLiveLoad();
    CRDimensions* pGetDimensions();

    // The document's lifecycle (KapDocLifecycle.cpp): a new project from the
    // new-project dialog, a viewer package unpacked and opened, a save that
    // writes no project file, a close that never asks to save.
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    bool bOpenViewerFile(const CString& strPath);
    bool bOpenProjectInPlace(const CString& strPath);
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    BOOL DoFileSave() override;
    BOOL SaveModified() override;
    // Keeps the edits where this document lives, as the close's Yes keeps
    // them: a package takes the project, a template its own save. False
    // when they could not be written (the user was told).
    bool bKeepChanges();
    void OnCloseDocument() override;
    void PreCloseFrame(CFrameWnd* pFrame) override;
    // Backup and temporary names map back to ".kqp"; neither they nor
    // templates join the recent files.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // The title with the design code's suffix and, for a read-only
    // project, " (Read Only)".
    void SetTitle(LPCTSTR lpszTitle) override;
    CString strComposeTitle(const CString& strTitle) const;
    // bUnchanged: the text is the title as it stands; otherwise it is
    // composed (developer test flag 26 shows the full path instead).
    void vComposeTitle(const CString& strTitle, bool bUnchanged);
    // Every plan view takes the project's drawing scale and centres anew.
    void vSetViewScales();
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // Marks the project changed; answers the active plan view, if any.
    CKapView* vSetModified(bool bRedraw);
    void vSetCommonInt(int nIndex, int nValue);
    void vSetCommonFlag(int nIndex, int nValue);
    BYTE m_bChangedSinceLoad = 0;
    // The folder a viewer package was unpacked into goes with the document.
    struct CRUnpackedFolder
    {
        CRUnpackedFolder() = default;
        CRUnpackedFolder(const CRUnpackedFolder&) = delete;
        CRUnpackedFolder& operator=(const CRUnpackedFolder&) = delete;
        ~CRUnpackedFolder();
        CString m_strFolder;
    };
    CRUnpackedFolder m_unpacked;

    // Saving (KapDocSave*.cpp). Every save path ends in vSave: the numbered
    // backup, the quotation export and its follow-up program, then the save
    // override, which writes nothing.
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    void vSave();
    // The main frame's numbered backup when its switch is on; a failure is
    // shown and the save goes on.
    void vMakeBackup(const CString& strPath);
    // The quotation data of the designed trusses brought up to date, and
    // for design code 15 the warning about trusses without plating.
    void vAutoExportQuote();
    // Moves the project to a new job folder under a new name; failures of
    // single files are reported and skipped.
    void vSaveInNewFolder(const CRSaveInNewFolderRequest& request);
    // After Save As or a move: the trusses' design states read again from
    // their files, the views redrawn and the old path's temporary files gone.
    void vRefreshAfterMove(const CStringArray& aOldTempFiles);
    // Job texts 4 and 11 and the order text of the main trusses that carry
    // the old title take the new name.
    void vRenameProjectText(const CString& strOldTitle, const CString& strNewName);

private:
    void vTakeDesignTrusses(CRTrussAr& aTrusses, bool bFromSelection);
    CRProjectSignatures m_signatures;
    CRSelAr* m_pSelection = new CRSelAr;
    CRSelPntAr m_aSelPnts;
    CRTrussAr m_aTrusses, m_aAllTrusses;
    // The versions of m_aTrusses, m_aBasicTrusses and m_aAllTrusses when the
    // framework's thread last saw the combined array made of the other two.
    unsigned long long m_anAllTrussesSeen[3] = {};
    // Made on first use; the truss-list records release them.
    struct CRTrussRecordsDeleter
    {
        void operator()(CRProductionSetIndex* p) const;
    };
    std::unique_ptr<CRProductionSetIndex, CRTrussRecordsDeleter> m_pProductionSetIndex;
    struct CRWallsByLayerDeleter
    {
        void operator()(CRWallsByLayer* p) const;
    };
    // What vGetWallsOnLayer found of each layer, made on its first ask.
    std::unique_ptr<CRWallsByLayer, CRWallsByLayerDeleter> m_pWallsByLayer;
    struct CRRoofPlanesDeleter
    {
        void operator()(CRRoofPlaneAr* p) const;
    };
    std::unique_ptr<CRRoofPlaneAr, CRRoofPlanesDeleter> m_pRoofPlanes;
    CRWallAr m_aWalls;
    CRSpaceAr m_aSpaceLines;
    CRObAr m_aMLines, m_aRichTexts, m_aHelpLines, m_aHelpCircles,
        m_aBasicTrusses, m_aBraces, m_aOpenings;
    CRDrawingObList m_lstDrawing, m_lstDrawing2;
    CRDrawingObList m_lstDrawing3;
    CRObAr m_aMLines2, m_aTexts, m_aLoadAreas1, m_aLoadAreas2, m_aLoadAreas3, m_aPlanes, m_aViewPorts,
        m_aDocViewPorts, m_aDeckingBoundaries, m_aDeckingComponents, m_aJoistSOPs;
    CRTimeCaseAr m_aTimeCases;
    CRObAr m_aDeleteList;
    bool bIsOrderEnd(CRObject* pObject, bool bFirst);
    bool bMoveTrussInOrder(CRObject* pObject, bool bToStart);
    CRObAr m_aInvalidObjects;
    CRObAr m_aCassettes, m_aGroupmarks;
    CRObAr m_a3DObjects;
    CR3DDrawingObject* m_p3DTemplate;
    CRPolygon* m_pPolygonTemplate;
    CRSectionSettings* m_pSectionSettings;
    CRUndoManager* m_pUndoManager;
    CRLineTypeAr* m_pLineTypes;
    CRPricingDefaults* m_pPricing;
    CRSnapMode m_snapMode;
    CRPickMode m_pickMode;
    CRCommon m_common;
    CRLayoutGrid m_layoutGrid;
    CRLayers m_layers;
    int m_anDontShow[4] = {};
    int m_nSaveInVersion = 0;
    CRUnit* m_pUnit;
    CString m_strKitId;
    CRDeadLoad m_DeadLoad;
    CRBracing m_Bracing;
    CRWallTypeAr* m_pWallTypes = nullptr;
    CRWallType* m_pCurrentWallType = nullptr;
    CRWallType* m_pLastUsedWallType = nullptr;
    CRProjectData* m_pProjectData = nullptr;
    struct CRLockFileDeleter
    {
        void operator()(CFile* pFile) const;
    };
    std::unique_ptr<CFile, CRLockFileDeleter> m_pPrimaryLock, m_pSecondaryLock;
    struct CRValueArrayDeleter
    {
        void operator()(CRPrimitiveTypeAr<double>* p) const;
    };
    using CRValueArrayList = std::vector<std::unique_ptr<CRPrimitiveTypeAr<double>, CRValueArrayDeleter>>;
    CRValueArrayList m_aWallMacroValues, m_aPlaneMacroValues, m_aRealArrays;
    struct CRDrawDefaultsDeleter
    {
        void operator()(CRModuleLineSettings* p) const;
        void operator()(CRHoistLoadDefaults* p) const;
        void operator()(CRRovingLoadDefaults* p) const;
        void operator()(CRLoadArea* p) const;
    };
    std::unique_ptr<CRModuleLineSettings, CRDrawDefaultsDeleter> m_pModuleLineSettings;
    std::unique_ptr<CRHoistLoadDefaults, CRDrawDefaultsDeleter> m_pHoistLoadDefaults;
    std::unique_ptr<CRRovingLoadDefaults, CRDrawDefaultsDeleter> m_pRovingLoadDefaults;
    std::unique_ptr<CRLoadArea, CRDrawDefaultsDeleter> m_pLoadAreaTemplate;
    bool m_bDesignDeletedMark = false;
    BYTE m_bUpdateRunning = 0;
    struct SLoadLinkRemoval
    {
        const CRTruss* pRemoved = nullptr;
        // Kept as they were handed over: a taker may be freed before the
        // update, so it is converted only once found among the trusses.
        std::vector<const CObject*> aTakers;
    };
    std::vector<SLoadLinkRemoval> m_aPendingLoadLinkRemovals;
    CRBookmarkAr m_aBookmarks;
    CRObAr m_aDetails, m_aQuoTrusses, m_aQuoRoofs, m_aImportedObjects;
    CRPieceAr m_aPieces;
    CRPrintingTypeAr m_aPrintingTypes;
    struct CRFileRecordsDeleter
    {
        void operator()(CRProjectFileHead* p) const;
        void operator()(CRLiveLoad* p) const;
        void operator()(CRDimensions* p) const;
    };
    std::unique_ptr<CRProjectFileHead, CRFileRecordsDeleter> m_pFileHead;
    std::unique_ptr<CRLiveLoad, CRFileRecordsDeleter> m_pLiveLoad;
    std::unique_ptr<CRDimensions, CRFileRecordsDeleter> m_pDimensions;
    // Made on first use; the owner type is complete only where it is made.
    std::shared_ptr<CRWindInput> m_pWindInput;
    struct CRDeckingDeleter
    {
        void operator()(CRDeckingBoundary* p) const;
        void operator()(CRDeckingComponent* p) const;
        void operator()(CRComponentNames* p) const;
    };
    std::unique_ptr<CRDeckingBoundary, CRDeckingDeleter> m_pDeckingBoundaryTemplate;
    std::unique_ptr<CRDeckingComponent, CRDeckingDeleter> m_pDeckingComponentTemplate;
    std::unique_ptr<CRComponentNames, CRDeckingDeleter> m_pComponentNames;
    struct CRCassetteDeleter
    {
        void operator()(CRCassette* p) const;
        void operator()(CCassettePaperSpaceSettings* p) const;
        void operator()(CRCassetteViewSettings* p) const;
    };
    std::unique_ptr<CRCassette, CRCassetteDeleter> m_pCassetteTemplate;
    std::unique_ptr<CCassettePaperSpaceSettings, CRCassetteDeleter> m_pCassettePaperSpaceSettings;
    std::unique_ptr<CRCassetteViewSettings, CRCassetteDeleter> m_pCassetteViewSettings;
};

// The current document: the one forced while it is read, written or closed
// and in batch and test modes, else the active child frame's document; none
// without a main window or child.
CKapDoc* pGetActiveDoc();
// Design files (".zqi") beside a project file and in its "tmp" folder, and
// the design program's INI, lose their sections named "[]".
void vRepairDesignFiles(const CString& strPath);
// Set right before a save that must skip the quotation export once.
extern bool g_bSkipQuoteExport;
void vSetForcedDoc(CKapDoc* pDoc);
bool bIsDocForced();

// Makes a document the current one for its lifetime when none is forced yet
// (the given one, else the active one); an inner scope leaves an outer
// scope's document in place.
class CForcedDocScope
{
public:
    explicit CForcedDocScope(CKapDoc* pDoc = nullptr);
    ~CForcedDocScope();
    CForcedDocScope(const CForcedDocScope&) = delete;
    CForcedDocScope& operator=(const CForcedDocScope&) = delete;

private:
    CKapDoc* m_pPrevious;
};

// The active document's layer rule: with all layers shown only hidden
// background layers keep objects out, otherwise the layer must be shown.
void vFilterByLayerRule(const CObArray& aInput, CObArray& aOutput);
// The same rule for one object of the document; false for none.
bool bPassesLayerRule(CKapDoc* pDoc, CRObject* pObject);
// Model-type filters of object lists (type numbers of the class table).
void vRemoveObjectsOfType(WORD nType, CObArray& aObjects);
void vCopyObjectsNotOfType(WORD nType, const CObArray& aSource, CObArray& aTarget);
// The project reader's load areas leave the list; those not yet known join
// the target.
void vMoveLoadAreasFromList(CRDrawingObList& list, CObArray& aTarget, const std::set<const CObject*>& known);
// Out of the active document's braces.
void vRemoveFromBraceList(CRObject* pObject);
// Every file of the folder that can be deleted, then the folder itself.
void vDeleteFolder(const CString& strFolder);
void vSetCurrentLayerOnlyAll(const CArray<CRLayers*, CRLayers*>& aLayerSets, bool bCurrentOnly);

