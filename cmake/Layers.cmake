# The layering of the project's libraries, kept by the configure step (docs/ARCHITECTURE.md says which layer may
# include which). Module folders are added lowest layer first, so "defined before" means "a lower layer".

# mr_link(<target> [PUBLIC|PRIVATE|INTERFACE <libs>...]...): target_link_libraries for a module library. A project
# library (engine_*, game_*) it names must already be defined: a link to a higher layer, or a misspelt name, fails
# the configure step instead of linking by luck.
# The libraries and their link lines are recorded for mr_write_layer_manifest.
function(mr_link target)
    set(scope PRIVATE)
    set(usage "")
    set(private "")
    foreach(lib IN LISTS ARGN)
        if(lib MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$")
            set(scope ${lib})
            continue()
        endif()
        if(lib MATCHES "^(engine|game)_" AND NOT TARGET ${lib})
            message(FATAL_ERROR "${target} links ${lib}, which is not a library of a lower layer "
                                "(not defined before ${target}; see docs/ARCHITECTURE.md)")
        endif()
        if(scope STREQUAL "PRIVATE")
            list(APPEND private ${lib})
        else()
            list(APPEND usage ${lib})
        endif()
    endforeach()
    target_link_libraries(${target} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY MR_LAYERED_TARGETS ${target})
    set_property(GLOBAL PROPERTY MR_LINK_USAGE_${target} ${usage})
    set_property(GLOBAL PROPERTY MR_LINK_PRIVATE_${target} ${private})
endfunction()

# Writes <file>: every target linked through mr_link, lowest layer first, with its folder, its sources and its link
# lines. cmake/CheckLayers.cmake compares it with the includes of the tree.
function(mr_write_layer_manifest file)
    get_property(targets GLOBAL PROPERTY MR_LAYERED_TARGETS)
    set(text "set(MR_TARGETS \"${targets}\")\n")
    foreach(target IN LISTS targets)
        get_target_property(dir ${target} SOURCE_DIR)
        get_target_property(type ${target} TYPE)
        set(sources "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(sources ${target} SOURCES)
        endif()
        get_property(usage GLOBAL PROPERTY MR_LINK_USAGE_${target})
        get_property(private GLOBAL PROPERTY MR_LINK_PRIVATE_${target})
        string(APPEND text "set(MR_DIR_${target} \"${dir}\")\n"
                           "set(MR_SOURCES_${target} \"${sources}\")\n"
                           "set(MR_USAGE_${target} \"${usage}\")\n"
                           "set(MR_PRIVATE_${target} \"${private}\")\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# Collects into <out> every library reached from <target> through its link lines, private ones included.
function(_mr_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(libs "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND libs ${direct})
            endif()
        endif()
        get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
        if(usage)
            list(APPEND libs ${usage})
        endif()
        foreach(lib IN LISTS libs)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
            list(APPEND queue ${lib})
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# mr_forbid_links(<target> <libs>...): fails the configure step when <target> reaches one of <libs> through its link
# lines, directly or not.
function(mr_forbid_links target)
    _mr_link_closure(${target} closure)
    foreach(lib IN LISTS ARGN)
        if(lib IN_LIST closure)
            message(FATAL_ERROR "${target} must not link ${lib}, but reaches it through its link lines: ${closure}")
        endif()
    endforeach()
endfunction()
