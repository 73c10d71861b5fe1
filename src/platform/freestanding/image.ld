/* The layout of every EFI image: linked at 0, with the first page left to the PE headers. */
ENTRY(StartImage)

SECTIONS {
  . = 0x1000;
  .text : { *(.text .text.* .plt) }

  . = ALIGN(0x1000);
  .rodata : { *(.rodata .rodata.*) }

  . = ALIGN(0x1000);
  .data : {
    HIDDEN(kConstructorsStart = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    HIDDEN(kConstructorsEnd = .);
    *(.got .got.plt .data .data.*)
  }

  . = ALIGN(0x1000);
  .bss : { *(.bss .bss.* COMMON) }

  /* Only for tools/make_efi_image.py, which turns the relocations into the PE file's own. */
  . = ALIGN(0x1000);
  .rela.dyn : { *(.rela.dyn) }
  .rela.plt : { *(.rela.plt) }
  .dynamic : { *(.dynamic) }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }
  .gnu.hash : { *(.gnu.hash) }
  .hash : { *(.hash) }

  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .gcc_except_table* .note.* .comment) }
}
