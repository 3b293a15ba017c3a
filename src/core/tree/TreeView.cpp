/*
 * Passes a rebuild request on to the registered view, if any.
 */
#include "core/tree/TreeView.h"

#include "core/app/ProcessState.h"

void RefreshTree()
{
    if (TreeView *view = processState().tree.view)
        view->RefreshTree();
}
