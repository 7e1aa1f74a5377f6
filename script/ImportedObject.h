// An imported drawing of a project: the objects its import made, and for
// each converted file where its group lies and whether it is frozen.
#pragma once

#include "core/GPoint.h"
#include "drawing/RScaling.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <map>
#include <vector>

class CKapDoc;
class CRObject;
class CRGroupObject;

// Where a converted file's group was placed and how the user has moved and
// scaled it since; a frozen group is left alone by a refresh.
struct CRImportPlacement
{
    BYTE bFrozen = 1;
    CGPoint ptShift;
    std::vector<CRScaling> aScalings;
    CGPoint ptAnchor;
};

class CImportedObject : public CRObject
{
    DECLARE_SERIAL(CImportedObject)
public:
    // The framework's object creation: no target, the converter's batch.
    CImportedObject() : CImportedObject(nullptr, CString()) {}
    // Built from the converter's settings files: with a DXF path that one
    // file, whose result lies beside it; else the converter's batch list.
    CImportedObject(CObArray* pTarget, const CString& strDxfPath);

    // The converter's settings and batch files in the program folder.
    static CString strGetSettingsFile();
    static CString strGetBatchFile();

    void vAddShift(const CString& strFile, double dx, double dy);
    void vAddScaling(const CString& strFile, const CRScaling& scaling);
    // A name without a placement counts as frozen and stays so.
    bool bIsFrozen(const CString& strFile) const;
    void vFreeze(const CString& strFile);
    void vUnfreeze(const CString& strFile);
    const CRImportPlacement* pGetPlacement(const CString& strFile) const;
    // A refresh does nothing when its only placement is frozen.
    bool bNeedsRefresh() const;
    // Writes every field into the converter's two files.
    void vWriteSettings() const;
    // A pasted object joins the drawing; a pasted group takes the name of
    // its file and anchors that file's placement at its top-left corner.
    void vAddPastedObject(CRObject* pObject);
    // The refresh's clear step: every object but the groups of frozen files
    // leaves the document and is deleted.
    void vClearUnfrozen(CKapDoc* pDoc);
    // The refresh's last steps over the converter's result: the groups of
    // files that are not frozen are added, placed where their files were
    // left and scaled as the user scaled them; the rest is deleted.
    void vTakeConvertedObjects(CKapDoc* pDoc, CObArray& aResult);
    // Converts the drawing's files again: the groups of files that are not
    // frozen are replaced by their new conversion, placed and scaled as
    // before. Nothing when the only placement is frozen.
    void vUpdate();
    // The top-left corner of a group's extent (left, top).
    static CGPoint ptTopLeftOf(CRGroupObject* pGroup);
    // Starts the converter on the batch file and waits for it; a converter
    // that cannot be started is reported to the user.
    bool bRunConverter() const;

    // On is live: a refresh converts the group again; off is frozen. A name
    // without a placement counts as on.
    bool bIsGroupOn(const CString& strName) const;
    void vSwitchGroupOn(const CString& strName);
    void vSwitchGroupOff(const CString& strName);
    bool bHoldsObject(const CRObject* pObject) const;
    void vAddObject(CRObject* pObject);
    void vRemoveObject(CRObject* pObject);
    // Out of the document's list of imported drawings; its objects stay in
    // the document as ordinary objects.
    void vRemove(CKapDoc* pDoc) override;
    // Into the document's list of imported drawings.
    void vAdd(CKapDoc* pDoc) override;
    // The object list by its places in the document's lists; the base
    // object's fields are not stored.
    void Serialize(CArchive& ar) override;

    // The drawing's objects; the document owns them.
    CRObAr m_aObjects;

    int m_nLayerOption = 0;
    CString m_strLayerText;
    BYTE m_bIgnoreText = 0;
    BYTE m_bIgnoreHiddenLayers = 0;
    BYTE m_bIgnoreUnknownLayers = 0;
    BYTE m_bShowOnOutput = 0;
    int m_nImportAs = 0;
    BYTE m_bIncludeColors = 0;
    CString m_strLineTypeKey = "IncludeLineType";
    BYTE m_bIncludeLineType = 0;
    CString m_strLineThickKey = "IncludeLineThick";
    BYTE m_bIncludeLineThick = 0;
    double m_dScale = 1.0;
    BYTE m_bAutoPlacement = 0;
    int m_nPlacementType = 0;
    int m_nPlacementExtent = 0;
    int m_nPlacementMaxQty = 0;
    double m_dPlacementMaxSize = 0.0;
    int m_nGrouping = 0;
    BYTE m_bGrowDownwards = 0;
    std::map<CString, BYTE> m_mapSelectedLayers;
    CStringArray m_arFiles;
    CString m_strResultFile;
    // A holder's own list that receives the groups instead of the document
    // (the paper space's); not stored.
    CObArray* m_pTarget = nullptr;
    std::map<CString, CRImportPlacement> m_mapPlacements;
    BYTE m_bAbsoluteAnchors = 1;

private:
    void vReadSettings();
    // A group the drawing has no placement for gets the one a refresh
    // would give it.
    void vEnsurePlacement(const CString& strName);
};

// The imported drawing of the document whose object list holds the object;
// none without a document.
CImportedObject* pFindImportedObject(CKapDoc* pDoc, const CRObject* pObject);

// A selection moved by the user moves imported groups too: their files'
// placements remember it, so that a refresh puts them back there. False for
// a group that came from no imported drawing.
bool bRecordGroupMove(CRObject* pObject, double dx, double dy);
