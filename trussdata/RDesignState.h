// The design states shown in the open truss lists.
#pragma once

class CKapDoc;
class CStringArray;

// Shows the current design state of the members with the marks in every
// truss list of the document; marks that differ only in case count once.
void vRefreshDesignStateInLists(CKapDoc* pDoc, const CStringArray& aMarks);
