// The command that builds a closed outline from clicked points. On its own
// it makes polygons and attic room areas; the commands that make an area
// object from a drawn outline (load areas, truss regions, cassettes,
// decking boundaries) derive from it and change what is made of the
// outline and which layer is shown.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

class CRPolygon;

class CRCmdPolygon : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdPolygon)
public:
    // 33118 makes polygons, 32975 attic room areas; 33369 leaves the first
    // step to the subclass.
    explicit CRCmdPolygon(UINT nId);
    ~CRCmdPolygon() override = default;

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // Makes sure the kind of object the command makes is shown in the
    // active frame, drawing it at once when it was hidden.
    virtual void vShowObjectLayer();
    // Called with at least three vertices in aVertices, first not repeated.
    virtual void vCreateObject();

    // Back to the first point of a new outline.
    void vNextOutline();

    // The style the next polygon or attic room area takes; filled from the
    // project's default polygon by the first one made in the run.
    static CRPolygon& rGetTemplate();
    static BOOL s_bShowProps;

    CGPoint ptSavedLast;
    CGPointArray aVertices;

protected:
    // The edge from the last vertex to the new one can be snapped to.
    void vAddEdge(const CGPoint& ptFrom, const CGPoint& ptTo);
    // The outline's edges leave the snap buffer.
    void vRemoveEdges();

    // The edges this outline put into the snap buffer: a rectangle's corners
    // put none, so their count cannot be told from the vertices.
    int nEdges = 0;
};
