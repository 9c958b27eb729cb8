# Door tile board: the tile, the board and its view, scene and widget.
foreach(area doortile tileboard boardview)
    pelmora_add_test(tst_${area} SOURCES tst_${area}.cpp doorboard_util.h
                     LIBS pelmora_module pelmora_sim)
endforeach()
