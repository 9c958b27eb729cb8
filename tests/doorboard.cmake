# Door tile board: the tile, its door records, the board and its view, scene and widget.
foreach(area doortile tileboard boardview doorrecords)
    pelmora_add_test(tst_${area} SOURCES tst_${area}.cpp doorboard_util.h
                     LIBS pelmora_module pelmora_sim)
endforeach()
# Host updates reach the board from the simulated services' threads.
set_property(TEST tst_tileboard tst_doorrecords APPEND PROPERTY LABELS threads)
