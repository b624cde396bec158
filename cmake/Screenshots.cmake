# The pictures the metainfo lists, made by the game's own tour in a wide window: the main menu, a
# board and the level-completed screen. cmake -DZELVORIA=… -DOUT=… -P Screenshots.cmake
set(tour ${OUT}/tour)
file(REMOVE_RECURSE ${tour})
execute_process(COMMAND ${ZELVORIA} tour --out ${tour} --window 1280x720
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ZELVORIA} tour failed (${status}): ${errors}")
endif()
foreach(pair "MainMenu4LowAspectRatio.png;main-menu.png" "GameUI.png;board.png"
             "LevelCompletedMenu.png;level-completed.png")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(NOT EXISTS ${tour}/${from})
        message(FATAL_ERROR "the tour wrote no ${from} into ${tour}")
    endif()
    file(COPY_FILE ${tour}/${from} ${OUT}/${to})
endforeach()
file(REMOVE_RECURSE ${tour})
