// calendarstream_datamodel.h: the data model the calendar stream box makes by class name
// ("calendarstream_datamodel" in "nobox", made with the box): the events of the calendar bound to
// "##calhack##" in eleven sections by age ("today" ... "last30days", "morethan30days").
#pragma once

// Registers the class, once.
void calendarstream_datamodel_initclass();
