#pragma once
// Bill-of-materials definitions.
#include <QString>

void Init_StuecklistenDefinitionSet();
void Read_StuecklistenDefinitionSet();
void Del_StuecklistenDefinition_All();
