// What the plane macros ask of the caller's list of truss macros when they
// hand out their surface roles, and the hand-over of a role's truss macro
// code to the macro manager.
#pragma once

class CKapDoc;
class CObject;

// No entry of the list has both of its flags set; true for no list.
bool bAllEntriesOpen(CObject* pList);
// Some entry of the list has its first flag set; false for no list.
bool bAnyEntryMarked(CObject* pList);
// Passes a truss macro code for a surface role to the application's macro
// manager.
void vRunPlaneRoleMacro(CKapDoc* pDoc, int nCode, int nArg);
