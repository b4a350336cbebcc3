#include "core/stueckliste_definition.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_StuecklistenDefinitionSet() {}
void Read_StuecklistenDefinitionSet() {}
void Del_StuecklistenDefinition_All() {}
