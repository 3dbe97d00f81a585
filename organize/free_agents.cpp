#include "organize/free_agents.h"

void RunFreeAgentsMenu(Organizer&, int&) {}
void AddFreeAgent(Organizer&, const std::string&, const std::string&, int) {}
